// Rises and fades a floating text over its life, with a drop shadow, then puts it away.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class FloatingTextMotion : public engine::Behaviour {
public:
    /// The text that rises; it may also be placed by a FloatingText following a world point.
    engine::Ref<engine::Text> label;
    /// A dark copy of the label drawn behind it, so it reads over any background.
    engine::Ref<engine::Text> shadow;
    engine::Vec2 shadowOffset{3, -3};
    /// Canvas units risen over the whole life.
    float riseHeight = 70;
    /// Seconds from showing to gone; the last 40% fade out.
    float lifeTime = 1.1f;
    /// Created texts remove themselves; pooled ones are only switched off for the next use.
    bool destroyWhenDone = false;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow(float rise);
    void Finish();

    float age_ = 0;
    engine::Vec2 base_{};
    std::optional<engine::Vec2> written_;
};
