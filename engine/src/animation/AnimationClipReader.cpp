// Reading clips from their JSON form: curves of keys, sprite frame lists and events.
#include <algorithm>
#include <iterator>

#include "engine/Log.h"
#include "engine/animation/AnimationClip.h"

namespace engine {
namespace {

// Turns the JSON of a clip into an AnimationClip, logging bad parts and keeping the usable rest.
// FromJson settles the frame rate first, because frame numbers are converted to seconds with it,
// then hands curves and events to a ClipReader. The reader checks names and value counts against a
// table, appends to the clip and tracks the latest end time, which serves as the default length.
// JSON that is not an object gives null.
struct PropertyName {
    const char* name;
    ClipProperty property;
    int minWidth, maxWidth;
};

// The numbers are the fewest and most values a key may have: a position takes 2 or 3, a color 3 or
// 4. The error message in ReadCurve repeats the names, so a new row has to be added there too.
constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::Position, 2, 3}, {"rotation", ClipProperty::RotationZ, 1, 1},
    {"scale", ClipProperty::Scale, 2, 3},       {"color", ClipProperty::Color, 3, 4},
    {"alpha", ClipProperty::Alpha, 1, 1},       {"active", ClipProperty::Active, 1, 1},
    {"sprite", ClipProperty::Sprite, 1, 1},
};

// An empty list passes this test; SetWidth then rejects it, because every property needs at least
// one value.
bool IsNumberArray(const Json& j) {
    return j.is_array() && std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

class ClipReader {
public:
    // Both arguments are kept as references and must outlive the reader. The clip's frameRate has
    // to be valid already, as frame times are divided by it.
    ClipReader(AnimationClip& clip, const std::string& file) : clip_(clip), file_(file) {}

    // The curve is built in a local and moved into the clip at the very end, so one that fails a
    // check never shows up half filled.
    void ReadCurve(const Json& json, const std::string& where) {
        if (!json.is_object()) return Error(where, "expected an object");
        detail::ReportUnknownKeys(json, {"path", "property", "interpolation", "keys", "frames"}, file_ + ": " + where);
        const std::string here = file_ + ": " + where;
        const std::string propertyName = detail::StringAt(json, "property", "", here);
        auto named = std::find_if(std::begin(kProperties), std::end(kProperties),
                                  [&](const PropertyName& p) { return propertyName == p.name; });
        if (named == std::end(kProperties))
            return Error(where, "\"property\" must be one of position, rotation, scale, color, alpha, active, sprite");
        ClipCurve curve;
        curve.path = detail::StringAt(json, "path", "", here);
        curve.property = named->property;
        const bool stepped = curve.property == ClipProperty::Active || curve.property == ClipProperty::Sprite;
        const std::string interpolation = detail::StringAt(json, "interpolation", stepped ? "constant" : "linear", here);
        // Active and sprite curves cannot be blended. They default to constant, and asking for
        // linear drops the curve with an error.
        if (interpolation != "constant" && (interpolation != "linear" || stepped))
            return Error(where, "\"interpolation\" must be " + std::string(stepped ? "\"constant\"" : "\"constant\" or \"linear\""));
        curve.interpolation = interpolation == "linear" ? ClipInterpolation::Linear : ClipInterpolation::Constant;
        // 0 means not known yet; the first accepted key sets the width.
        curve.width = 0;

        // When both are given, "frames" wins and "keys" is not read.
        if (json.contains("frames")) {
            if (curve.property != ClipProperty::Sprite) return Error(where, "\"frames\" lists sprites of sprite curves only");
            const Json& frames = json["frames"];
            if (!frames.is_array()) return Error(where, "\"frames\" must be a list of sprite paths");
            // Frame i starts at i / frameRate: at 12 frames a second, frame 3 starts at 0.25.
            for (std::size_t i = 0; i < frames.size(); ++i)
                AddKey(curve, static_cast<float>(i) / clip_.frameRate, frames[i], where + ": frame " + std::to_string(i));
            // The last picture also needs its time on screen. Four frames at 12 a second end at
            // 0.333, although the last key lies at 0.25.
            end_ = std::max(end_, static_cast<float>(frames.size()) / clip_.frameRate);
        } else if (json.contains("keys") && json["keys"].is_array()) {
            const Json& keys = json["keys"];
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const std::string at = where + ": key " + std::to_string(i);
                if (!keys[i].is_array() || keys[i].size() != 2 || !keys[i][0].is_number()) {
                    Error(at, "expected [time, value]");
                    // A malformed key costs only itself; the remaining keys are still read.
                    continue;
                }
                AddKey(curve, keys[i][0].get<float>(), keys[i][1], at);
            }
        } else {
            return Error(where, "needs \"keys\": [[time, value], ...] or, for sprites, \"frames\"");
        }
        // This can happen when every key was rejected, and it also guards the times.back() below.
        if (curve.times.empty()) return Error(where, "has no usable key");
        if (curve.width == 0) curve.width = 1;  // sprite curves keep pictures, not values
        end_ = std::max(end_, curve.times.back());
        clip_.curves.push_back(std::move(curve));
    }

    void ReadEvent(const Json& json, const std::string& where) {
        if (!json.is_object()) return Error(where, "expected an object");
        detail::ReportUnknownKeys(json, {"time", "frame", "method", "int", "float", "string"}, file_ + ": " + where);
        ClipEvent event;
        // A numeric "time" wins over "frame". Frame 6 at 12 frames a second becomes 0.5 seconds.
        if (json.contains("time") && json["time"].is_number()) event.time = json["time"].get<float>();
        else if (json.contains("frame") && json["frame"].is_number()) event.time = json["frame"].get<float>() / clip_.frameRate;
        else return Error(where, "needs a \"time\" in seconds or a \"frame\"");
        if (!json.contains("method") || !json["method"].is_string() || json["method"].get<std::string>().empty())
            return Error(where, "needs the \"method\" to call");
        event.method = json["method"].get<std::string>();
        // The first usable argument wins in the order int, float, string. With none of the three
        // keys present the event keeps its default argument; if some are present but none has the
        // right type, the event is dropped.
        if (json.contains("int") && json["int"].is_number_integer()) event.argument = json["int"].get<int>();
        else if (json.contains("float") && json["float"].is_number()) event.argument = json["float"].get<float>();
        else if (json.contains("string") && json["string"].is_string()) event.argument = json["string"].get<std::string>();
        else if (json.contains("int") || json.contains("float") || json.contains("string"))
            return Error(where, "the argument must be \"int\": whole number, \"float\": number or \"string\": text");
        end_ = std::max(end_, event.time);
        clip_.events.push_back(std::move(event));
    }

    /// The clip's natural length: up to its last key or event.
    float End() const { return end_; }

private:
    // Returns nothing, so the void readers can log and leave in one statement.
    void Error(const std::string& where, const std::string& message) const {
        Log::Error(file_ + ": " + where + ": " + message);
    }

    void AddKey(ClipCurve& curve, float time, const Json& value, const std::string& where) {
        // Equal times are allowed and make a jump: with keys at 0, 1 and 1, sampling at 1 gives
        // the last of them. KeyAt searches by halves and relies on this order.
        if (!curve.times.empty() && time < curve.times.back()) return Error(where, "keys must be in time order");
        if (curve.property == ClipProperty::Sprite) {
            if (!value.is_string()) return Error(where, "expected a sprite path");
            curve.sprites.emplace_back(value.get<std::string>());
        } else if (curve.property == ClipProperty::Active) {
            if (!value.is_boolean()) return Error(where, "expected true or false");
            // The width is checked before any value is stored, so a rejected key leaves nothing
            // behind in values.
            if (!SetWidth(curve, 1, where)) return;
            curve.values.push_back(value.get<bool>() ? 1.0f : 0.0f);
        } else if (value.is_number()) {
            if (!SetWidth(curve, 1, where)) return;
            curve.values.push_back(value.get<float>());
        } else if (IsNumberArray(value)) {
            if (!SetWidth(curve, static_cast<int>(value.size()), where)) return;
            for (const Json& v : value) curve.values.push_back(v.get<float>());
        } else {
            return Error(where, "expected a number or a list of numbers");
        }
        // The time is added last, once the value was accepted. This keeps the lists in step: one
        // time for each sprite, or for each group of width values.
        curve.times.push_back(time);
    }

    // The first key fixes how many values every key of the curve has.
    bool SetWidth(ClipCurve& curve, int width, const std::string& where) const {
        // The result is used without a check, which holds because ReadCurve took the property from
        // this same table.
        const PropertyName& p = *std::find_if(std::begin(kProperties), std::end(kProperties),
                                              [&](const PropertyName& n) { return n.property == curve.property; });
        if (width < p.minWidth || width > p.maxWidth) {
            Error(where, std::string(p.name) + " keys have " + std::to_string(p.minWidth) +
                             (p.minWidth == p.maxWidth ? "" : " or " + std::to_string(p.maxWidth)) +
                             (p.maxWidth == 1 ? " value" : " values"));
            return false;
        }
        // Sample finds key i at i * width, so a single key of another size would shift all the
        // keys after it.
        if (curve.width != 0 && curve.width != width) {
            Error(where, "every key of a curve needs the same number of values as the first");
            return false;
        }
        curve.width = width;
        return true;
    }

    AnimationClip& clip_;
    const std::string& file_;
    float end_ = 0;
};

}  // namespace

// fallbackName names the clip when the JSON has no name, and also appears in the error for JSON
// that is not an object.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, const std::string& file,
                                                       const std::string& fallbackName) {
    if (!json.is_object()) {
        Log::Error(file + ": clip '" + fallbackName + "': expected an object");
        return nullptr;
    }
    detail::ReportUnknownKeys(json, {"name", "length", "frameRate", "loop", "curves", "events"}, file);
    auto clip = std::make_shared<AnimationClip>();
    clip->file = file;
    clip->name = detail::StringAt(json, "name", fallbackName, file);
    const std::string where = "clip '" + clip->name + "'";
    clip->loop = detail::BoolAt(json, "loop", false, file + ": " + where);
    clip->frameRate = detail::NumberAt(json, "frameRate", clip->frameRate, file + ": " + where);
    // Written as a negation so that NaN is refused as well as zero and negative rates.
    if (!(clip->frameRate > 0)) {
        Log::Error(file + ": " + where + ": \"frameRate\" must be above 0 (60 used)");
        clip->frameRate = 60;
    }
    ClipReader reader(*clip, file);
    // Stands in for a missing list. It is a named local because the references below may bind to
    // it.
    const Json none = Json::array();
    const Json& curves = json.contains("curves") ? json["curves"] : none;
    const Json& events = json.contains("events") ? json["events"] : none;
    if (!curves.is_array() || !events.is_array())
        Log::Error(file + ": " + where + ": \"curves\" and \"events\" must be lists");
    // If "curves" is not a list the loop does not run, and the clip still loads with whatever else
    // is usable.
    for (std::size_t i = 0; curves.is_array() && i < curves.size(); ++i)
        reader.ReadCurve(curves[i], where + ": curve " + std::to_string(i));
    for (std::size_t i = 0; events.is_array() && i < events.size(); ++i)
        reader.ReadEvent(events[i], where + ": event " + std::to_string(i));
    // Events may come in any order in the JSON. The stable sort lets those with the same time keep
    // the order they were written in.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });

    // A given length wins, even if it is shorter than the last key. Without one, a clip whose only
    // key lies at 0 lasts one frame, 1/60 of a second at 60 frames a second.
    clip->length = detail::NumberAt(json, "length", reader.End() > 0 ? reader.End() : 1 / clip->frameRate, file + ": " + where);
    if (!(clip->length > 0)) {
        Log::Error(file + ": " + where + ": \"length\" must be above 0 (one frame used)");
        clip->length = 1 / clip->frameRate;
    }
    return clip;
}

}  // namespace engine
