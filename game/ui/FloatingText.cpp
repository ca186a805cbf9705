// Keeps a floating text over its world point through the main camera.
#include "ui/FloatingText.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoints.h"

// Writes a text to the widget and, once a world point was given, moves the widget over that point
// in each Update. The overload with a position switches following_ on, and it stays on when the
// plain one is called later.
void FloatingText::SetText(const std::string& text, engine::Color color) {
    if (engine::Text* widget = floatingText.Get()) {
        widget->color = color;
        widget->text = text;
    }
}

void FloatingText::SetText(const std::string& text, engine::Color color, engine::Vec2 worldPos) {
    SetText(text, color);
    currentPos = worldPos;
    following_ = true;
}

void FloatingText::Update() {
    engine::Text* widget = floatingText.Get();
    if (!following_ || !widget) return;
    auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // When no screen point comes back, the widget keeps its last place.
    if (auto screen = engine::WorldToScreenPoint({currentPos.x, currentPos.y, 0})) rect->SetScreenPosition(*screen);
}

ENGINE_CLASS(FloatingText, engine::Behaviour) {
    FIELD(floatingText);
    FIELD(currentPos);
}
