// The base of everything the canvas draws: a colour, and whether pointers hit it.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

struct Sprite;

namespace detail {
struct UiPen;
}

/// A drawn interface element filling its object's rectangle. Disabled graphics, and those on
/// inactive objects, are neither drawn nor hit.
class Graphic : public Component {
public:
    /// Unclamped tint; clamped when drawn.
    Color color = Color::White();
    /// False lets pointers pass through this graphic.
    bool raycastTarget = true;

protected:
    /// Adds the graphic's geometry for its rectangle in screen pixels.
    virtual void Draw(detail::UiPen& pen, const Rect& screen) const = 0;
    /// The colour drawn: the tint times the button state's tint, with the groups' alpha.
    Color DrawnColor(const detail::UiPen& pen) const;
    /// The sprite a button's state shows instead of the graphic's own, or null.
    const Sprite* StateSprite() const { return stateSprite_; }

private:
    friend class UiModule;
    friend class Button;
    Color stateTint_ = Color::White();
    const Sprite* stateSprite_ = nullptr;
};

}  // namespace engine
