// Reading, writing and playing input scripts.
#include "harness/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FieldType.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace harness {
namespace {

using namespace engine;

// The pad id scripted buttons arrive from; SDL numbers real pads from 0.
constexpr SDL_JoystickID kScriptPad = 1000;

// Short names for the arrow keys. Both lookups try this table before the registered enum names, so
// a name written by ScriptNameOfKey is read back as the same key.
struct ArrowName {
    const char* name;
    KeyCode key;
};
constexpr ArrowName kArrows[] = {{"Left", KeyCode::LeftArrow},
                                 {"Right", KeyCode::RightArrow},
                                 {"Up", KeyCode::UpArrow},
                                 {"Down", KeyCode::DownArrow}};

// A word of a bad line as a message shows it: control bytes such as NUL escaped.
std::string Shown(std::string_view word) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (char c : word) {
        // The unsigned copy keeps bytes from 0x80 up out of the control range, so UTF-8 text
        // passes unchanged. Byte 0x1b becomes \x1b: the shift gives the digit 1 and the mask gives
        // 11, which is b.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) shown += "\\0";
        else if (byte < 0x20 || byte == 0x7f) shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
        else shown += c;
    }
    return shown;
}

// Splitting on whitespace also drops the '\r' of a Windows line end, which the binary read in
// LoadInputScript leaves in the text.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word has to be a number: "12" passes, "12a" stops before its end, "-1" parses but
// fails the sign test, and a value too big for an int comes back as an error.
bool ParseFrame(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// from_chars also reads "inf" and "nan" as floats, so the finite test is what keeps them out of
// the clock's time scale.
bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// Fills `event` from the words after the frame; returns a message on a bad line.
std::string ReadAction(const std::vector<std::string>& w, ScriptEvent& event) {
    // Needs at least two words, which ParseInputScript checks before the call.
    const std::string& action = w[1];
    // The frame and the action are words too, hence the 2: "5 tap Left" has one argument and three
    // words.
    auto argCount = [&](size_t n) { return w.size() == n + 2; };
    if (action == "down" || action == "up" || action == "tap") {
        if (!argCount(1)) return "'" + Shown(action) + "' takes one key";
        auto key = KeyByScriptName(w[2]);
        if (!key) return "unknown key '" + Shown(w[2]) + "'";
        event.action = action == "down" ? ScriptEvent::Action::Down
                       : action == "up" ? ScriptEvent::Action::Up
                                        : ScriptEvent::Action::Tap;
        event.key = *key;
    } else if (action == "click") {
        if (!argCount(1)) return "'click' takes one scene path";
        event.action = ScriptEvent::Action::Click;
        event.path = w[2];
    } else if (action == "pad") {
        if (!argCount(2) || (w[3] != "down" && w[3] != "up")) return "'pad' takes a button and down or up";
        const EnumInfo* buttons = Enums::Find(typeid(PadButton));
        // Button names come from the registered enum, so if PadButton is not registered every name
        // is refused as unknown.
        auto value = buttons ? buttons->ValueOf(w[2]) : std::nullopt;
        if (!value) return "unknown pad button '" + Shown(w[2]) + "'";
        event.action = ScriptEvent::Action::Pad;
        event.button = static_cast<PadButton>(*value);
        event.down = w[3] == "down";
    } else if (action == "timescale") {
        // ParseFloat stores straight into the event, even a negative number it then refuses; that
        // does no harm because the caller drops the event when a message comes back.
        if (!argCount(1) || !ParseFloat(w[2], event.timeScale)) return "'timescale' takes a number of 0 or more";
        event.action = ScriptEvent::Action::TimeScale;
    } else {
        return "unknown action '" + Shown(action) + "'";
    }
    return {};
}

// The key code is cast to an SDL scancode, the reverse of the cast in InputRecorder::Hear, so
// KeyCode values have to keep SDL's scancode numbering.
SDL_Event KeyEvent(KeyCode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key);
    return event;
}

// Scripted buttons share one pad id, so a down and its later up belong to the same pad.
SDL_Event PadEvent(PadButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = kScriptPad;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

}  // namespace

// Tries the arrow names, then a single digit, then the registered enum names. None means the
// script has named no usable key.
std::optional<KeyCode> KeyByScriptName(std::string_view name) {
    for (const ArrowName& arrow : kArrows)
        if (name == arrow.name) return arrow.key;
    // Digit keys are numbered 1 to 9 and then 0, so 0 needs its own case. For the others the
    // distance from '1' is added: "7" gives Alpha1 + 6.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return name[0] == '0' ? KeyCode::Alpha0 : static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + name[0] - '1');
    const EnumInfo* keys = Enums::Find(typeid(KeyCode));
    auto value = keys ? keys->ValueOf(name) : std::nullopt;
    // The enum's entry for no key has a name as well; accepting it would queue events for a key
    // that does not exist.
    if (!value || *value == static_cast<long long>(KeyCode::None)) return std::nullopt;
    return static_cast<KeyCode>(*value);
}

// The inverse of KeyByScriptName, tried in the same order. An empty result means the key has no
// script spelling, which InputRecorder uses to skip it.
std::string ScriptNameOfKey(KeyCode key) {
    for (const ArrowName& arrow : kArrows)
        if (key == arrow.key) return arrow.name;
    if (key == KeyCode::Alpha0) return "0";
    // The digit is the distance from Alpha1 added to '1': Alpha3 is two past it and gives "3".
    if (key >= KeyCode::Alpha1 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('1' + static_cast<int>(key) - static_cast<int>(KeyCode::Alpha1)));
    const EnumInfo* keys = Enums::Find(typeid(KeyCode));
    const std::string* name = keys && key != KeyCode::None ? keys->NameOf(static_cast<long long>(key)) : nullptr;
    return name ? *name : std::string();
}

// All or nothing: the first bad line ends the parse with a "file:line: problem" message and no
// script. Blank and comment lines are counted too, so the number matches what an editor shows.
std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& fileName, std::string& error) {
    InputScript script{fileName, {}};
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 mark, as editors save it
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // A # starts a comment anywhere on the line: "12 tap Left # jump" keeps its first three
        // words. It also means a scene path in a script cannot contain #.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto w = Words(line);
        if (w.empty()) continue;
        ScriptEvent event;
        event.line = lineNumber;
        std::string problem;
        // The frame is tested before the word count, so a lone "jump" is reported as a bad frame
        // number and a lone "12" as a frame without an action.
        if (!ParseFrame(w[0], event.frame)) problem = "'" + Shown(w[0]) + "' is not a frame number";
        else if (w.size() < 2) problem = "a frame needs an action";
        else problem = ReadAction(w, event);
        if (!problem.empty()) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        script.events.push_back(std::move(event));
    }
    // ScriptPlayer::Apply walks the events once, forwards, so they must be in frame order. The
    // sort is stable because lines of the same frame have to keep their order, as with a down
    // followed by an up.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& fileName, std::string& error) {
    std::error_code ec;
    // On some platforms a folder opens as a stream and fails only when read, so it is caught here
    // with its own message. The error_code form does not throw; a missing file goes on to the open
    // below, which reports it.
    if (std::filesystem::is_directory(fileName, ec)) {
        error = "the input script " + fileName + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = "cannot read the input script " + fileName;
        return std::nullopt;
    }
    // Read in pieces up to the limit, so an endless file (a device) is refused, not swallowed.
    std::string text;
    char piece[64 * 1024];
    // The last piece usually comes up short, which makes read fail although gcount still holds its
    // bytes. A file of 102400 bytes arrives as 65536 and then 36864; the next read brings 0 and
    // ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        // Testing after each append lets the text pass the limit by no more than one piece. The
        // shift by 20 in the message turns bytes into units of 1048576.
        if (text.size() > kMaxInputScriptBytes) {
            error = "the input script " + fileName + " is larger than " + std::to_string(kMaxInputScriptBytes >> 20) + " MB";
            return std::nullopt;
        }
    }
    // Reaching the end sets the eof and fail bits but not bad. Bad means reading itself broke, and
    // then the part already read must not be played as if it were the whole script.
    if (in.bad()) {
        error = "cannot read the input script " + fileName;
        return std::nullopt;
    }
    return ParseInputScript(text, fileName, error);
}

// Gives the action and its arguments in the form ReadAction takes. The frame is left out, since
// InputRecorder::Add writes its own in front.
std::string FormatScriptEvent(const ScriptEvent& event) {
    switch (event.action) {
        case ScriptEvent::Action::Down: return "down " + ScriptNameOfKey(event.key);
        case ScriptEvent::Action::Up: return "up " + ScriptNameOfKey(event.key);
        case ScriptEvent::Action::Tap: return "tap " + ScriptNameOfKey(event.key);
        case ScriptEvent::Action::Click: return "click " + event.path;
        case ScriptEvent::Action::Pad: {
            const EnumInfo* buttons = Enums::Find(typeid(PadButton));
            const std::string* name = buttons ? buttons->NameOf(static_cast<long long>(event.button)) : nullptr;
            return "pad " + (name ? *name : std::to_string(static_cast<int>(event.button))) + (event.down ? " down" : " up");
        }
        case ScriptEvent::Action::TimeScale: {
            std::ostringstream out;
            out << "timescale " << event.timeScale;
            return out.str();
        }
    }
    return {};
}

// Finds a root object by the first name, then goes down one child name at a time. Several roots
// may share a name: when the rest of the path is missing under one, the search goes on with the
// next, and the first complete match wins. Null means no match.
Object* FindByPath(const World& world, std::string_view path) {
    // Without a slash this is npos, so the whole path is the root's name, the rest is empty and
    // the root itself is the result.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Object* root : world.AllObjects()) {
        if (root->GetTransform().Parent() || root->Name() != rootName) continue;
        Transform* at = &root->GetTransform();
        for (std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
             at && !rest.empty();) {
            const auto next = rest.find('/');
            // A missing child makes this null, which ends the walk and moves on to the next root.
            at = at->Find(std::string(rest.substr(0, next)));
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        if (at) return &at->GetObject();
    }
    return nullptr;
}

// Climbs from the object to its root, putting each parent's name in front, so the result has the
// form FindByPath resolves.
std::string PathOf(const Object& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetObject().Name() + "/" + path;
    return path;
}

// Looks up the click paths in the world as it stands at the call, so a script that clicks an
// object created later in the run is refused. Session::Attach calls it before the first frame; the
// first missing path ends the check.
bool ScriptPlayer::CheckPaths(const World& world, std::string& error) const {
    for (const ScriptEvent& event : script_.events) {
        if (event.action != ScriptEvent::Action::Click || FindByPath(world, event.path)) continue;
        error = script_.fileName + ":" + std::to_string(event.line) + ": no object at '" + Shown(event.path) + "'";
        return false;
    }
    return true;
}

// Meant to be called once a frame with rising frame numbers. Keys, pad buttons and clicks are
// queued as SDL events; time-scale changes are made directly and returned, because they never pass
// the input listener and the recorder would miss them.
std::vector<ScriptEvent> ScriptPlayer::Apply(World& world, int frame) {
    auto& input = world.GetSystem<InputSystem>();
    // A tap on frame 10 goes down on 10 and up at the next call, normally frame 11. Releases are
    // queued ahead of the new events, so tapping the same key on two frames in a row gives down,
    // up, down and not two downs running.
    for (KeyCode key : tapsToRelease_) input.QueueEvent(KeyEvent(key, false));
    tapsToRelease_.clear();
    std::vector<ScriptEvent> timeScales;
    // The position is kept between calls and only moves forward, so an event is played at most
    // once.
    for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_) {
        const ScriptEvent& event = script_.events[next_];
        if (event.frame < frame) continue;  // lines for frames already run
        switch (event.action) {
            case ScriptEvent::Action::Down:
            case ScriptEvent::Action::Up: input.QueueEvent(KeyEvent(event.key, event.action == ScriptEvent::Action::Down)); break;
            case ScriptEvent::Action::Tap:
                input.QueueEvent(KeyEvent(event.key, true));
                tapsToRelease_.push_back(event.key);
                break;
            case ScriptEvent::Action::Click: Click(world, event); break;
            case ScriptEvent::Action::Pad: input.QueueEvent(PadEvent(event.button, event.down)); break;
            case ScriptEvent::Action::TimeScale:
                world.GetClock().timeScale = event.timeScale;
                timeScales.push_back(event);
                break;
        }
    }
    return timeScales;
}

// Looks the object up again at the moment of the click, since it may have gone since CheckPaths. A
// missing object, or one without a RectTransform, gives a warning and the run continues.
void ScriptPlayer::Click(World& world, const ScriptEvent& event) {
    Object* target = FindByPath(world, event.path);
    auto* rect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        Log::Warning(script_.fileName + ":" + std::to_string(event.line) + ": no UI object at '" + event.path +
                     "' on frame " + std::to_string(event.frame));
        return;
    }
    // A real press and release at the centre, so the click goes through the UI's hit testing.
    const Rect screen = rect->ScreenRect();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    // Event coordinates are whole numbers, so the centre is rounded: x 100 and width 51 give
    // 125.5, which lround takes to 126.
    press.button.x = static_cast<Sint32>(std::lround(screen.x + screen.width / 2));
    press.button.y = static_cast<Sint32>(std::lround(screen.y + screen.height / 2));
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    auto& input = world.GetSystem<InputSystem>();
    // The press has to be queued before its release; both go in on the same frame.
    input.QueueEvent(press);
    input.QueueEvent(release);
}

}  // namespace harness
