// The description beside an image ("<image>.sprite.json"): its scale, pivot and frames.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::detail {

/// One named frame: a rectangle in the image file's pixels and an optional pivot of its own.
struct SheetFrame {
    std::string name;
    PixelRect rect;
    std::optional<Vec2> pivot;
};

/// What a sprite sheet file says; the defaults stand where it says nothing usable.
struct SpriteSheet {
    float pixelsPerUnit = 100;
    std::optional<Vec2> pivot;
    std::vector<SheetFrame> frames;
};

/// Reads a sprite sheet's text. Anything unusable (not JSON, a pixelsPerUnit that is not a
/// positive number, a frame without its rect) is logged naming the file and the entry, and
/// skipped.
SpriteSheet ReadSpriteSheet(std::string_view text, const std::string& file);

}  // namespace engine::detail
