// Sprite renderers: one quad (or a few, when the texture scrolls) per sprite.
#include "engine/render/SpriteRenderer.h"

#include "DrawList.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_CLASS(SpriteRenderer, engine::Renderer) {
    FIELD(sprite);
    FIELD(color);
    FIELD(flipX);
    FIELD(flipY);
    FIELD(textureOffset);
}

void SpriteRenderer::Draw(detail::DrawList& list) const {
    const Sprite* s = sprite.Get();
    if (!s) return;
    const Vec2 size = s->WorldSize();
    const Vec2 min{-s->pivot.x * size.x, -s->pivot.y * size.y};
    Mat34 toWorld = GetTransform().LocalToWorld();
    // Flips mirror about the sprite's origin, like a negative scale would.
    if (flipX) toWorld.c0 = toWorld.c0 * -1;
    if (flipY) toWorld.c1 = toWorld.c1 * -1;
    detail::DrawSpriteRect(list, *s, material, toWorld, min, min + size, textureOffset, {1, 1}, color);
}

}  // namespace engine
