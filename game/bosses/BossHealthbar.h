// The boss's health bar in the HUD: an icon and a fill whose horizontal scale is the health left.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class BossHealthbar : public engine::Behaviour {
public:
    /// The newest bar; the static operations act on it and do nothing without it.
    static engine::Ref<BossHealthbar> Instance;

    engine::Ref<engine::Image> bossIcon;
    /// Its horizontal scale shows the health fraction.
    engine::Ref<engine::Transform> forceGroundSprite;
    float maxHealth = 0;
    engine::Ref<engine::CanvasGroup> canvasG;

    /// Shows `icon` and a full bar for a boss of `maxHealth`.
    static void Init(const engine::Asset<engine::Sprite>& icon, float maxHealth);
    /// Shows `current` out of the maximum; the bar goes once it is empty.
    static void UpdateHealth(float current);

    /// The fill's horizontal scale, for traces.
    float Fill() const;
    /// The bar's alpha, for traces.
    float Alpha() const;

protected:
    void Awake() override;
};
