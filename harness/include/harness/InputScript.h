// Scripted input: one event a line ("FRAME ACTION ARGS"), read from a file and fed to the world.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/input/PadButton.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace harness {

using engine::KeyCode;
using engine::Object;
using engine::PadButton;
using engine::World;

/// One line of an input script.
struct ScriptEvent {
    enum class Action { Down, Up, Tap, Click, Pad, TimeScale };
    int frame = 0;
    Action action = Action::Down;
    KeyCode key = KeyCode::None;          ///< Down, Up, Tap.
    PadButton button = PadButton::A;      ///< Pad.
    bool down = true;                     ///< Pad.
    std::string path;                     ///< Click: scene path of the UI object.
    float timeScale = 1;                  ///< TimeScale.
    int line = 0;                         ///< Line number in the script, from 1.
};

/// A whole script, sorted by frame (lines of one frame keep their order).
struct InputScript {
    std::string fileName;
    std::vector<ScriptEvent> events;
};

/// The largest script file read (a recording of hours of play is a few hundred kB).
inline constexpr size_t kMaxInputScriptBytes = 16u << 20;

/// Reads a script (a leading UTF-8 mark is skipped); on the first bad line returns none with
/// `error` naming the file and line, control bytes of the line shown escaped.
std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& fileName, std::string& error);
/// Reads a script file; a missing file, a folder and a file over the size limit are errors too.
std::optional<InputScript> LoadInputScript(const std::string& fileName, std::string& error);
/// The line that spells one event, without its frame; the inverse of the parser.
std::string FormatScriptEvent(const ScriptEvent& event);

/// The key of a script name ("Left", "7", "F3", "Space") or of a data-file key name.
std::optional<KeyCode> KeyByScriptName(std::string_view name);
/// The script name of a key; empty for keys a script cannot spell.
std::string ScriptNameOfKey(KeyCode key);

/// The scene object at a path of names from a root ("Canvas/GamePause/Resume"), active or not.
Object* FindByPath(const World& world, std::string_view path);
/// The path of names from the root down to the object.
std::string PathOf(const Object& object);

/// Feeds a script to a world frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    /// False with `error` naming the line when a click path names no object of the scene.
    bool CheckPaths(const World& world, std::string& error) const;
    /// Queues the events of `frame` (and the key releases of last frame's taps) for its pump;
    /// time-scale lines apply at once. Returns the time-scale lines it applied.
    std::vector<ScriptEvent> Apply(World& world, int frame);
    const InputScript& Script() const { return script_; }

private:
    void Click(World& world, const ScriptEvent& event);
    InputScript script_;
    size_t next_ = 0;
    std::vector<KeyCode> tapsToRelease_;
};

}  // namespace harness
