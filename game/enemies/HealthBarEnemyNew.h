// The small floating health bar an enemy creates for itself: it follows the enemy, shows after
// every change and fades out again.
#pragma once

#include "contracts/IFloatingHealthBar.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {
class SpriteRenderer;
}

class HealthBarEnemyNew : public engine::Behaviour, public IFloatingHealthBar {
public:
    /// The fill; its horizontal scale is the health fraction.
    engine::Ref<engine::Transform> healthBar;
    float showTime = 1;
    float hideSpeed = 0.5f;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    engine::Ref<engine::SpriteRenderer> barImage;
    engine::Color oriBGImage;
    engine::Color oriBarImage;
    engine::Ref<engine::Transform> target;
    engine::Vec3 offset{};

    void Init(engine::Transform& follow, engine::Vec3 offsetFromTarget) override;
    /// Shows the bar at `fraction` of full; at 0 the bar goes.
    void UpdateValue(float fraction) override;
    /// Fades both sprites out (called by name showTime after a change).
    void HideBar();

    /// The fill's horizontal scale, for traces.
    float Fill() const;

protected:
    void Start() override;
    void Update() override;
};
