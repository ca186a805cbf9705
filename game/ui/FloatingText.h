// A text on the canvas that stays over a point of the world while the camera moves.
#pragma once

#include <string>

#include "contracts/IFloatingText.h"
#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/Text.h"

class FloatingText : public engine::Behaviour, public IFloatingText {
public:
    engine::Ref<engine::Text> floatingText;
    /// The world point the text follows.
    engine::Vec2 currentPos{};

    /// Sets the widget's text and colour; the text stays where it is.
    void SetText(const std::string& text, engine::Color color) override;
    /// The same, and the text follows `worldPos` from now on.
    void SetText(const std::string& text, engine::Color color, engine::Vec2 worldPos);

protected:
    void Update() override;

private:
    bool following_ = false;
};
