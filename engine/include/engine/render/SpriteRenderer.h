// Draws one sprite at its object's transform, tinted, flipped, and optionally scrolling.
#pragma once

#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A sprite on an object. Every field may be changed at any time (animators, blinks, swaps);
/// assigning another Asset<Sprite> swaps the picture.
class SpriteRenderer : public Renderer {
public:
    Asset<Sprite> sprite;
    /// Unclamped tint; clamped to 0..1 only when drawn.
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// Scrolls the picture inside the sprite's rect, wrapping around (in fractions of the sprite).
    Vec2 textureOffset{};

protected:
    void Draw(detail::DrawList& list) const override;
};

}  // namespace engine
