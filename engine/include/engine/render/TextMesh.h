// World-space text: UTF-8 text rasterised once per change and drawn as a sprite.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

/// A text placed in the world like a sprite. The text is rasterised again only when the
/// text, font or size changes; lines break at '\n'.
class TextMesh : public Renderer {
public:
    std::string text;
    /// Font resource path (".ttf"); empty for the built-in DejaVu Sans.
    std::string font;
    /// Rasterisation size in pixels (times the art scale).
    int fontSize = 32;
    /// Scale of the text: at 1, a hundred font pixels make one world unit.
    float characterSize = 1;
    /// Where the text's origin is, as a fraction of its box from the bottom-left.
    Vec2 anchor{0.5f, 0.5f};
    /// Unclamped tint; clamped when drawn.
    Color color = Color::White();

    /// How many texts have been rasterised in this process (each change costs one).
    static std::uint64_t RasterisedCount();

protected:
    void Draw(detail::DrawList& list) const override;

private:
    const Sprite* Rasterised() const;

    mutable std::shared_ptr<Sprite> cache_;
    mutable std::string cachedText_, cachedFont_;
    mutable int cachedSize_ = 0;
};

}  // namespace engine
