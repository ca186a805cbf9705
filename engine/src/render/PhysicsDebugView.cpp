// Outlines of colliders (green, triggers cyan) and rays (yellow, red when they hit), 2 pixels wide.
#include "PhysicsDebugView.h"

#include <cmath>

#include "DrawList.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"

namespace engine::detail {
namespace {

// Draws the physics module's debug shapes as thin quads in world space, through the same draw list
// as the game. DrawPhysicsDebug breaks circles, polygons and open point lists into straight
// pieces, and Segment gives each piece its width and colour.
constexpr float kLinePixels = 2;
constexpr int kCircleSegments = 24;

void Segment(DrawList& list, const Sprite& white, Vec2 a, Vec2 b, Color color) {
    const float length = Vec2::Distance(a, b);
    if (length <= 0) return;
    const float half = 0.5f * kLinePixels / list.GetView().pixelsPerUnit;
    const Vec2 n = Vec2{-(b.y - a.y), b.x - a.x} * (half / length);
    const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
    // All corners sample the middle of the white page, so the vertex colour alone shows.
    const SDL_FPoint uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    list.Quad(white.page.get(), Material::Normal, corners, uv, ToBytes(color));
}

Color ColorOf(const DebugShape2D& s) {
    if (s.kind == DebugShape2D::Kind::Ray) return s.hit ? Color{1, 0.2f, 0.2f, 1} : Color{1, 1, 0.2f, 1};
    return s.isTrigger ? Color{0.2f, 0.9f, 1, 0.9f} : Color{0.2f, 1, 0.3f, 0.9f};
}

}  // namespace

void DrawPhysicsDebug(World& world, DrawList& list) {
    Physics2D* physics = world.FindSystem<Physics2D>();
    if (!physics || !physics->DebugView()) return;
    static const std::shared_ptr<Sprite> white = Art::WhiteSquare();
    for (const DebugShape2D& s : physics->DebugShapes()) {
        const Color color = ColorOf(s);
        if (s.kind == DebugShape2D::Kind::Circle) {
            for (int i = 0; i < kCircleSegments; ++i) {
                auto at = [&](int k) {
                    const float angle = 6.2831853f * static_cast<float>(k) / kCircleSegments;
                    return s.centre + Vec2{std::cos(angle), std::sin(angle)} * s.radius;
                };
                Segment(list, *white, at(i), at(i + 1), color);
            }
            continue;
        }
        const size_t n = s.points.size();
        // Two points closed into a loop would draw the same edge twice.
        const bool closed = s.kind == DebugShape2D::Kind::Polygon && n > 2;
        // Four closed points give four segments, the last wrapping to point 0; two open ones give
        // one. Adding to i instead of subtracting from the unsigned n keeps an empty list from
        // looping.
        for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) Segment(list, *white, s.points[i], s.points[(i + 1) % n], color);
    }
}

}  // namespace engine::detail
