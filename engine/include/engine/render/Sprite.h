// Sprites (regions of texture pages with a pivot and a size in world units) and the art library.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Vector.h"

namespace engine {

class TexturePage;

/// A rectangle of pixels, y from the top of the image.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// A picture to draw: a region of a texture page.
struct Sprite {
    std::shared_ptr<TexturePage> page;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};     ///< The sprite's origin as a fraction of its rect from the bottom-left.
    float pixelsPerUnit = 100;  ///< Pixels of the rect per world unit.
    /// Rect pixels per pixel of the image file on each axis: SVG art is rasterised at the
    /// screen's scale, so regions given in file pixels (sheet frames, tiles) scale by this.
    Vec2 rasterScale{1, 1};
    std::string path;           ///< The resource it came from, for messages.

    /// Width and height in world units.
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

namespace Art {

/// The sprite of an image resource: "Art/Hero" finds Art/Hero.png or Art/Hero.svg;
/// "Art/Hero#run_0" is one frame of a sheet described by Art/Hero.sprite.json. Loaded once,
/// packed into an atlas. A missing or broken image logs an error naming the path and yields the
/// magenta placeholder, so it never returns null.
std::shared_ptr<Sprite> LoadSprite(std::string_view path);
/// A sprite of the whole of a freshly made page (text, generated art), never packed.
std::shared_ptr<Sprite> SpriteOfPage(std::shared_ptr<TexturePage> page, float pixelsPerUnit, Vec2 pivot);
/// The magenta-and-black checker drawn for missing images.
std::shared_ptr<Sprite> Placeholder();
/// A small opaque white square (untextured shapes, default particles).
std::shared_ptr<Sprite> WhiteSquare();

/// Screen pixels per design pixel: SVG art is rasterised at this scale (and its pixels per
/// unit scaled alike, so world sizes do not change). The window and the render module set it.
/// A new scale draws every loaded image again into fresh atlas pages, updating the sprites in
/// place, so sprite handles stay valid.
void SetScale(float scale);
float Scale();
/// The art scale for a game screen that many pixels high: 1 at 720 and below.
float ScaleForScreen(int screenHeight);

/// Forgets every loaded image (the next loads read the files again).
void Clear();
/// Makes Asset<Sprite> fields load through LoadSprite (done by the render module; idempotent).
void InstallAssetLoader();

}  // namespace Art
}  // namespace engine
