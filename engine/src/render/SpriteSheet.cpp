// Reads sprite sheet files: scale, pivot and frames, each checked before it is used.
#include "SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine::detail {
namespace {

using Json = nlohmann::json;

// Both numbers are checked as doubles before they are narrowed to float. Not-a-number, infinity
// and magnitudes above 1e6 give nullopt, as does a wrong shape. Values outside 0 to 1 are
// accepted, so [-0.5, 2] is a valid pivot.
std::optional<Vec2> ReadPivot(const Json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    const double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6) return std::nullopt;
    return Vec2{static_cast<float>(x), static_cast<float>(y)};
}

// A rectangle of four whole numbers, none negative and none past what an int holds.
std::optional<PixelRect> ReadRect(const Json& j) {
    if (!j.is_array() || j.size() != 4) return std::nullopt;
    int v[4];
    for (size_t i = 0; i < 4; ++i) {
        // The order matters: the sign is tested first, so the unsigned read sees no negative
        // number. 3000000000 passes the first test and fails the second, being above 2147483647.
        // 4.0 is refused too, since JSON text with a decimal point is read as a floating-point
        // number.
        if (!j[i].is_number_integer() || j[i].get<long long>() < 0 ||
            j[i].get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return std::nullopt;
        v[i] = j[i].get<int>();
    }
    return PixelRect{v[0], v[1], v[2], v[3]};
}

}  // namespace

SpriteSheet ReadSpriteSheet(std::string_view text, const std::string& file) {
    SpriteSheet sheet;
    // The arguments after the text mean no callback, no exceptions and comments allowed. Broken or
    // empty text gives a discarded value, which fails the is_object test below instead of
    // throwing.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false, true);
    if (!j.is_object()) {
        Log::Error("Broken sprite sheet '" + file + "': not a JSON object; frames ignored");
        return sheet;
    }
    if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
        // is_number must come first, because get<double> throws on a string or an object. The
        // upper limit keeps the narrowing to float from overflowing.
        const bool usable = ppu->is_number() && std::isfinite(ppu->get<double>()) && ppu->get<double>() > 0 &&
                            ppu->get<double>() <= std::numeric_limits<float>::max();
        if (usable)
            sheet.pixelsPerUnit = ppu->get<float>();
        else
            Log::Warning("Sprite sheet '" + file + "': pixelsPerUnit must be a positive number, got " + ppu->dump() +
                         "; used 100");
    }
    if (auto pivot = j.find("pivot"); pivot != j.end()) {
        sheet.pivot = ReadPivot(*pivot);
        if (!sheet.pivot) Log::Warning("Sprite sheet '" + file + "': \"pivot\" must be [x, y]; used the default");
    }
    auto frames = j.find("frames");
    if (frames == j.end()) return sheet;
    if (!frames->is_object()) {
        Log::Error("Sprite sheet '" + file + "': \"frames\" must be an object of named frames");
        return sheet;
    }
    // The JSON library keeps object keys sorted, so frames arrive in name order, not in file
    // order. When a name is repeated in the text, its last entry wins.
    for (const auto& [name, frame] : frames->items()) {
        const auto rect = frame.is_object() && frame.contains("rect") ? ReadRect(frame["rect"]) : std::nullopt;
        if (!rect) {
            Log::Error("Sprite sheet '" + file + "': frame '" + name + "' needs \"rect\": [x, y, w, h] of whole pixels");
            continue;
        }
        SheetFrame out{name, *rect, std::nullopt};
        // A bad pivot costs the frame its own pivot and nothing else: the frame is still added
        // with its rectangle.
        if (frame.contains("pivot")) {
            out.pivot = ReadPivot(frame["pivot"]);
            if (!out.pivot) Log::Warning("Sprite sheet '" + file + "': frame '" + name + "' \"pivot\" must be [x, y]");
        }
        sheet.frames.push_back(std::move(out));
    }
    return sheet;
}

}  // namespace engine::detail
