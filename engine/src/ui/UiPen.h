// How interface geometry reaches the frame: screen-pixel quads and triangles through the draw list.
#pragma once

#include "render/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class TexturePage;
struct Sprite;

namespace detail {

/// What one graphic draws with.
struct UiPen {
    DrawList& list;
    float pixelsPerUnit = 1;  ///< Screen pixels per unit of the graphic's own rectangle.
    float alpha = 1;          ///< The canvas groups' alpha.
};

/// Page coordinates of a point of a sprite given as fractions of its rect (s across, t up).
SDL_FPoint SpriteUv(const Sprite& sprite, float s, float t);
/// A screen rectangle showing the sprite part from fractions (s0, t0) to (s1, t1).
void SpriteQuad(DrawList& list, const Sprite& sprite, const Rect& screen, float s0, float t0, float s1, float t1,
                SDL_Color color);
/// A screen rectangle showing the top-left `used` pixels of a texture page.
void PageQuad(DrawList& list, TexturePage& page, Vec2 used, const Rect& screen, SDL_Color color);

}  // namespace detail
}  // namespace engine
