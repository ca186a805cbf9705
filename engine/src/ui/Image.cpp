// Interface images: plain, 9-sliced and filled (horizontal, vertical, radial) geometry.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "UiPen.h"

namespace engine {

ENGINE_ENUM(ImageType, Simple, Sliced, Filled);
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial360);

ENGINE_RECORD(SliceBorder) {
    FIELD(left);
    FIELD(bottom);
    FIELD(right);
    FIELD(top);
}

ENGINE_CLASS(Image, engine::Graphic) {
    FIELD(sprite);
    FIELD(type);
    FIELD(border);
    FIELD(fillMethod);
    FIELD(fillOrigin);
    FIELD(fillClockwise);
    FIELD(fillAmount);
}

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// The point where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    const float dx = std::cos(degrees * kDegrees), dy = std::sin(degrees * kDegrees);
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

// The outline of the swept part of the unit square (without the centre), in sweep order.
std::vector<Vec2> RadialOutline(float startDegrees, float sweepDegrees, bool clockwise) {
    const float direction = clockwise ? -1.0f : 1.0f;
    std::vector<Vec2> outline{SquareEdge(startDegrees)};
    // Corners lie at 45 + 90k degrees; take those the sweep passes, in order.
    std::vector<float> passed;
    for (int k = 0; k < 4; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        float along = std::fmod((corner - startDegrees) * direction + 720.0f, 360.0f);
        if (along > 0 && along < sweepDegrees) passed.push_back(along);
    }
    std::sort(passed.begin(), passed.end());
    for (float along : passed) outline.push_back(SquareEdge(startDegrees + direction * along));
    outline.push_back(SquareEdge(startDegrees + direction * sweepDegrees));
    return outline;
}

}  // namespace

void Image::Draw(detail::UiPen& pen, const Rect& screen) const {
    const Sprite* picture = StateSprite();
    if (!picture) picture = sprite.Get();
    if (!picture) picture = Art::WhiteSquare().get();
    if (!picture) return;
    switch (type) {
        case ImageType::Sliced: DrawSliced(pen, *picture, screen); break;
        case ImageType::Filled: DrawFilled(pen, *picture, screen); break;
        case ImageType::Simple:
            detail::SpriteQuad(pen.list, *picture, screen, 0, 0, 1, 1, detail::ToBytes(DrawnColor(pen)));
            break;
    }
}

void Image::DrawSliced(detail::UiPen& pen, const Sprite& picture, const Rect& screen) const {
    const float rw = static_cast<float>(std::max(picture.rect.w, 1)), rh = static_cast<float>(std::max(picture.rect.h, 1));
    // One sprite pixel is one canvas unit at 100 pixels per world unit.
    const float toScreen = pen.pixelsPerUnit * 100.0f / std::max(picture.pixelsPerUnit, 1e-3f);
    // Borders are given in pixels of the image file; SVG art is rasterised at the screen's scale.
    const float bl = border.left * picture.rasterScale.x, br = border.right * picture.rasterScale.x;
    const float bb = border.bottom * picture.rasterScale.y, bt = border.top * picture.rasterScale.y;
    float left = bl * toScreen, right = br * toScreen;
    float bottom = bb * toScreen, top = bt * toScreen;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (left + right > screen.width && left + right > 0) {
        const float k = screen.width / (left + right);
        left *= k, right *= k;
    }
    if (top + bottom > screen.height && top + bottom > 0) {
        const float k = screen.height / (top + bottom);
        top *= k, bottom *= k;
    }
    float xs[4] = {screen.x, screen.x + left, screen.x + screen.width - right, screen.x + screen.width};
    float ys[4] = {screen.y, screen.y + top, screen.y + screen.height - bottom, screen.y + screen.height};
    // Renderers round each rectangle's corner and size on their own, which opens 1 px seams at
    // fractional scales; neighbours meet only if the edges they share are whole pixels already.
    for (float& x : xs) x = std::round(x);
    for (float& y : ys) y = std::round(y);
    const float ss[4] = {0, bl / rw, 1 - br / rw, 1};
    const float ts[4] = {1, 1 - bt / rh, bb / rh, 0};
    const SDL_Color bytes = detail::ToBytes(DrawnColor(pen));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            detail::SpriteQuad(pen.list, picture, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                               ss[column], ts[row + 1], ss[column + 1], ts[row], bytes);
}

void Image::DrawFilled(detail::UiPen& pen, const Sprite& picture, const Rect& screen) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const SDL_Color bytes = detail::ToBytes(DrawnColor(pen));
    const bool fromFar = fillOrigin == 1;  // right for horizontal, top for vertical
    if (fillMethod == FillMethod::Horizontal) {
        const float w = screen.width * amount;
        const float x = fromFar ? screen.x + screen.width - w : screen.x;
        const float s0 = fromFar ? 1 - amount : 0;
        detail::SpriteQuad(pen.list, picture, {x, screen.y, w, screen.height}, s0, 0, s0 + amount, 1, bytes);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = screen.height * amount;
        const float y = fromFar ? screen.y : screen.y + screen.height - h;
        const float t0 = fromFar ? 1 - amount : 0;
        detail::SpriteQuad(pen.list, picture, {screen.x, y, screen.width, h}, 0, t0, 1, t0 + amount, bytes);
        return;
    }
    if (amount >= 1) {
        detail::SpriteQuad(pen.list, picture, screen, 0, 0, 1, 1, bytes);
        return;
    }
    static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
    const std::vector<Vec2> outline = RadialOutline(kStart[std::clamp(fillOrigin, 0, 3)], amount * 360, fillClockwise);
    if (!picture.page) return;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto vertex = [&](Vec2 f) {
        vertices.push_back({{screen.x + f.x * screen.width, screen.y + (1 - f.y) * screen.height}, bytes,
                            detail::SpriteUv(picture, f.x, f.y)});
    };
    vertex({0.5f, 0.5f});
    for (Vec2 f : outline) vertex(f);
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    pen.list.Triangles(picture.page.get(), Material::Normal, vertices, indices);
}

}  // namespace engine
