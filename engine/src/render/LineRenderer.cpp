// Line geometry: a quad per segment (cut at texture repeats) and a fan at each corner.
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "DrawList.h"
#include "TexturePage.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Turns a list of points into a textured ribbon recorded in the frame's draw list. Draw first
// brings the points into world space and sums the distance along them; width, colour and texture
// position are all derived from that running distance, so neighbouring segments agree where they
// meet. Each segment then becomes one quad, or several when the texture tiles, and each bend gets
// a triangle fan over the gap its two quads leave. Draw changes no state of the line.
Vec2 Perpendicular(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

ENGINE_ENUM(LineTextureMode, Stretch, Tile);

ENGINE_CLASS(LineRenderer, engine::Renderer) {
    FIELD(positions);
    FIELD(useWorldSpace);
    FIELD(startWidth);
    FIELD(endWidth);
    FIELD(cornerVertices);
    FIELD(startColor);
    FIELD(endColor);
    FIELD(texture);
    FIELD(textureMode);
}

// A negative count empties the line. Growing keeps the existing points, and SetPosition does not
// grow the list, so the count has to be set first.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

// An index out of range gives a zero vector, which looks the same as a point at the origin.
Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::Draw(detail::DrawList& list) const {
    if (positions.size() < 2) return;
    const Sprite* tex = texture.path.empty() ? nullptr : texture.Get();
    static const std::shared_ptr<Sprite> plain = Art::WhiteSquare();
    const Sprite& s = tex ? *tex : *plain;
    TexturePage* page = s.page.get();
    if (!page) return;

    std::vector<Vec2> points;
    points.reserve(positions.size());
    const Mat34 toWorld = GetTransform().LocalToWorld();
    for (const Vec3& p : positions) points.push_back(useWorldSpace ? p.XY() : toWorld.MultiplyPoint(p).XY());
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    const float total = along.back();
    // Points that all coincide have no direction, and the divisions by total below need it above
    // zero.
    if (total <= 0) return;

    // Both interpolate over the whole line, not per segment: with widths 1 to 0 and total 4,
    // distance 1 gives 0.75.
    auto widthAt = [&](float d) { return startWidth + (endWidth - startWidth) * (d / total); };
    auto colorAt = [&](float d) { return detail::ToBytes(startColor + (endColor - startColor) * (d / total)); };
    const float pw = static_cast<float>(page->Width()), ph = static_cast<float>(page->Height());
    auto uv = [&](float u, float v) { return SDL_FPoint{(s.rect.x + u * s.rect.w) / pw, (s.rect.y + (1 - v) * s.rect.h) / ph}; };
    const bool tiled = tex && textureMode == LineTextureMode::Tile;
    const float aspect = s.rect.h > 0 ? static_cast<float>(s.rect.w) / static_cast<float>(s.rect.h) : 1;
    // A tile keeps the sprite's proportions at the line's average width: width 0.5 and aspect 2
    // make it 1 unit long, so a 2.5 unit line shows two and a half tiles. The lower bound keeps
    // the divisions by repeat finite for a line of zero width.
    const float repeat = std::max(0.5f * (startWidth + endWidth) * aspect, 1e-4f);  // world length of one tile

    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const float length = along[i + 1] - along[i];
        // Repeated points would divide by zero in the normal below.
        if (length <= 0) continue;
        const Vec2 n = Perpendicular((b - a) / length);
        // f0 and f1 are fractions of this segment, u0 and u1 fractions of the sprite; this is the
        // argument order ForEachRepeat calls with.
        auto piece = [&](float f0, float f1, float u0, float u1) {
            const float d0 = along[i] + length * f0, d1 = along[i] + length * f1;
            const Vec2 p0 = a + (b - a) * f0, p1 = a + (b - a) * f1;
            const float h0 = widthAt(d0) * 0.5f, h1 = widthAt(d1) * 0.5f;
            const Vec2 corners[4] = {p0 - n * h0, p1 - n * h1, p1 + n * h1, p0 + n * h0};
            const SDL_FPoint uvs[4] = {uv(u0, 0), uv(u1, 0), uv(u1, 1), uv(u0, 1)};
            const SDL_Color c0 = colorAt(d0), c1 = colorAt(d1);
            list.Quad(page, material, corners, uvs, {c0, c1, c1, c0});
        };
        if (tiled) detail::ForEachRepeat(along[i] / repeat, along[i + 1] / repeat, piece);
        else piece(0, 1, along[i] / total, along[i + 1] / total);
    }

    // Corners: fill the wedge on the outer side of each bend.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 d0 = (points[i] - points[i - 1]).Normalized(), d1 = (points[i + 1] - points[i]).Normalized();
        const float turn = d0.x * d1.y - d0.y * d1.x;
        // No wedge opens when the line runs straight on; an exact reversal also has a zero cross
        // product and gets no fan.
        if (std::abs(turn) < 1e-6f) continue;
        const float side = turn > 0 ? -1.0f : 1.0f;  // left turns open on the right
        const float from = std::atan2(side * Perpendicular(d0).y, side * Perpendicular(d0).x);
        // The difference of two atan2 results can lie beyond half a turn; the loops bring it back
        // so the fan takes the short way round, for example 270 degrees becomes -90.
        float sweep = std::atan2(side * Perpendicular(d1).y, side * Perpendicular(d1).x) - from;
        while (sweep > 3.14159265f) sweep -= 6.2831853f;
        while (sweep < -3.14159265f) sweep += 6.2831853f;
        const int steps = std::max(cornerVertices, 0) + 1;
        const float radius = widthAt(along[i]) * 0.5f;
        const SDL_Color color = colorAt(along[i]);
        const float u = tiled ? along[i] / repeat - std::floor(along[i] / repeat) : along[i] / total;
        // Vertex 0 is the bend itself and rim point k is vertex k + 1, so each step after the
        // first closes the triangle {0, k, k + 1}.
        std::vector<SDL_Vertex> fan{{list.ToScreen(points[i]), color, uv(u, 0.5f)}};
        std::vector<int> indices;
        for (int k = 0; k <= steps; ++k) {
            const float angle = from + sweep * static_cast<float>(k) / static_cast<float>(steps);
            const Vec2 edge = points[i] + Vec2{std::cos(angle), std::sin(angle)} * radius;
            fan.push_back({list.ToScreen(edge), color, uv(u, side < 0 ? 0.0f : 1.0f)});
            if (k > 0) indices.insert(indices.end(), {0, k, k + 1});
        }
        list.Triangles(page, material, fan, indices);
    }
}

}  // namespace engine
