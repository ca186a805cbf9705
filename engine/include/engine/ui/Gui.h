// Immediate-mode drawing over everything else, for overlays drawn from Component::OnGUI.
#pragma once

#include <string_view>

#include "engine/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

struct Sprite;

/// Each call draws at once into the current frame, above the world and the canvases, in
/// screen pixels (top-left origin, y down). Only meaningful inside OnGUI; without a window
/// nothing is drawn.
namespace Gui {

/// The whole game screen.
Rect ScreenRect();
/// A text in a rectangle; `fontSize` in screen pixels, lines wrap at the rectangle's width.
/// A text drawn again in the next frame is not rasterised again.
void Label(const Rect& screen, std::string_view text, int fontSize, Color color,
           TextAnchor alignment = TextAnchor::UpperLeft);
/// A sprite stretched over a rectangle, tinted.
void DrawTexture(const Rect& screen, const Sprite& sprite, Color tint = Color::White());

}  // namespace Gui
}  // namespace engine
