// Animation clips: sprite frames and object properties keyed over time, plus timed method calls.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Reflection.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"
#include "engine/render/Sprite.h"

namespace engine {

class Object;

/// What a curve writes on its target object.
enum class ClipProperty {
    Position,   ///< Local x, y (and z when keyed with three values); a RectTransform's anchoredPosition.
    RotationZ,  ///< Local z angle in degrees; x and y keep their values.
    Scale,      ///< Local x, y (and z when keyed with three values).
    Color,      ///< SpriteRenderer or interface Graphic colour: r, g, b (and a when keyed with four values).
    Alpha,      ///< That colour's alpha alone, or a CanvasGroup's alpha (before a Graphic's).
    Active,     ///< The target object's own active flag.
    Sprite,     ///< SpriteRenderer picture.
};

enum class ClipInterpolation { Constant, Linear };

/// One property of one object of the animated tree, keyed over time.
struct ClipCurve {
    /// Target below the animator's object by child names: "" is the object itself, "Body/Arm" a grandchild.
    std::string path;
    ClipProperty property = ClipProperty::Position;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    int width = 1;                       ///< Values per key.
    std::vector<float> times;            ///< Ascending key times in seconds.
    std::vector<float> values;           ///< `width` values per key (Active: 0 or 1).
    std::vector<Asset<engine::Sprite>> sprites;  ///< The pictures of Sprite curves, one per key.

    /// Index of the key in effect at `t`: the last one at or before it (the first before all).
    std::size_t KeyAt(float t) const;
    /// Writes the `width` values at `t` to `out`, holding the first and last keys outside them.
    void Sample(float t, float* out) const;
};

/// A by-name call made on the animator's object when the playhead crosses `time`.
struct ClipEvent {
    float time = 0;
    std::string method;
    MethodArg argument;
};

/// Reports that should appear once per subject, however often the fault recurs.
class WarnOnce {
public:
    /// Logs `message` as a warning the first time `key` is seen; later calls are silent.
    void operator()(const std::string& key, std::string_view message, const Object* context = nullptr) const;
    /// The same, logged as an error.
    void Error(const std::string& key, std::string_view message, const Object* context = nullptr) const;

private:
    mutable std::unordered_set<std::string> seen_;
};

/// Curves and events over `length` seconds, shared by every animator that plays it.
struct AnimationClip {
    std::string name;
    std::string file;  ///< The file it came from, for messages.
    float length = 0;
    float frameRate = 60;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  ///< Ascending by time.
    WarnOnce warnings;

    /// Reads the JSON form of a clip; each faulty curve, key or event is logged naming `file`
    /// and skipped. `fallbackName` names a clip that has no "name".
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, const std::string& file,
                                                   const std::string& fallbackName);
    /// Loads a clip resource ("Anim/Hero/Run" reads Anim/Hero/Run.json) once and shares it;
    /// null, with an error naming the file, when it is missing or broken.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
};

namespace detail {
/// Loaded animation files by their whole path, held weakly.
using AnimationCache = std::unordered_map<std::string, std::weak_ptr<void>>;
/// Loads a JSON animation resource once: finds the file (`kind` names it in errors), parses
/// it and has `build` make the asset from the document and the file's name below the root.
/// Null, after one error naming the file (and the line for malformed JSON), when missing or broken.
std::shared_ptr<void> LoadShared(std::string_view path, std::string_view kind, AnimationCache& cache,
                                 const std::function<std::shared_ptr<void>(const Json&, const std::string&)>& build);
/// Logs an error for each key of `object` not in `known`, so misspelt keys do not pass unnoticed.
void ReportUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where);
/// The string at `key` of `object`; `fallback` when absent or (reported) not a string.
std::string StringAt(const Json& object, const char* key, const std::string& fallback, const std::string& where);
/// The bool at `key` of `object`; `fallback` when absent or (reported) not a bool.
bool BoolAt(const Json& object, const char* key, bool fallback, const std::string& where);
/// The number at `key` of `object`; `fallback` when absent or (reported) not a number.
float NumberAt(const Json& object, const char* key, float fallback, const std::string& where);
}  // namespace detail

}  // namespace engine
