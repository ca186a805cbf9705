// Lines through a list of points: width, rounded corners, a stretched or tiled texture.
#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class LineTextureMode {
    Stretch,  ///< The texture spans the whole line once.
    Tile,     ///< The texture repeats along the line, keeping its aspect at the line's width.
};

/// A polyline; no points (or one) draws nothing.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    /// Points in world space; otherwise in the object's local space.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Extra vertices rounding each corner; 0 cuts corners flat.
    int cornerVertices = 0;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// The line's texture; plain colour when none.
    Asset<Sprite> texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    /// Sets the number of points (new ones at the origin).
    void SetPositionCount(int count);
    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Sets point `index`; ignored outside 0..count-1.
    void SetPosition(int index, Vec3 position);
    /// Point `index`, or the origin outside 0..count-1.
    Vec3 GetPosition(int index) const;

protected:
    void Draw(detail::DrawList& list) const override;
};

}  // namespace engine
