// Screen-pixel quads for the interface, in the same batches as the world.
#include "UiPen.h"

#include "render/TexturePage.h"
#include "engine/render/Sprite.h"

namespace engine::detail {
namespace {

// Builds textured rectangles in screen pixels, corners clockwise from the top left, and hands them
// to the draw list. Sprites and text pages share this one path and differ only in how their
// texture coordinates are found.
void Quad(DrawList& list, TexturePage* page, const Rect& screen, SDL_FPoint uvTopLeft, SDL_FPoint uvBottomRight,
          SDL_Color color) {
    const float x0 = screen.x, y0 = screen.y, x1 = screen.x + screen.width, y1 = screen.y + screen.height;
    const SDL_Vertex vertices[4] = {
        {{x0, y0}, color, uvTopLeft},
        {{x1, y0}, color, {uvBottomRight.x, uvTopLeft.y}},
        {{x1, y1}, color, uvBottomRight},
        {{x0, y1}, color, {uvTopLeft.x, uvBottomRight.y}},
    };
    list.ScreenQuad(page, Material::Normal, vertices);
}

}  // namespace

// Here t runs upwards while page rows run downwards, hence 1 - t. For a sprite 32 high at y 0 on a
// page 64 high, t = 1 gives 0 and t = 0 gives 0.5.
SDL_FPoint SpriteUv(const Sprite& sprite, float s, float t) {
    const float pw = static_cast<float>(sprite.page->Width()), ph = static_cast<float>(sprite.page->Height());
    const PixelRect& r = sprite.rect;
    return {(static_cast<float>(r.x) + s * static_cast<float>(r.w)) / pw,
            (static_cast<float>(r.y) + (1 - t) * static_cast<float>(r.h)) / ph};
}

void SpriteQuad(DrawList& list, const Sprite& sprite, const Rect& screen, float s0, float t0, float s1, float t1,
                SDL_Color color) {
    // The page check must come first, because SpriteUv dereferences it.
    if (!sprite.page || screen.width <= 0 || screen.height <= 0) return;
    // The top of the screen rectangle shows the top of the sprite part.
    Quad(list, sprite.page.get(), screen, SpriteUv(sprite, s0, t1), SpriteUv(sprite, s1, t0), color);
}

// A page may be larger than its text: 48 by 16 used of 64 by 32 samples up to 0.75 and 0.5.
void PageQuad(DrawList& list, TexturePage& page, Vec2 used, const Rect& screen, SDL_Color color) {
    Quad(list, &page, screen, {0, 0}, {used.x / static_cast<float>(page.Width()), used.y / static_cast<float>(page.Height())},
         color);
}

}  // namespace engine::detail
