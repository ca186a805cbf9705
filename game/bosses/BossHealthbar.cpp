// The HUD boss bar: hidden until a boss starts, emptied by its hits, hidden again at zero.
#include "bosses/BossHealthbar.h"

#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// Drives one HUD bar through static calls, so a boss needs no reference to it: Awake publishes the
// component in Instance and hides it, Init fills and shows it, and UpdateHealth scales the fill.
// Init has to come first, because the maximum it stores is the divisor for each later update.
engine::Ref<BossHealthbar> BossHealthbar::Instance;

void BossHealthbar::Awake() {
    Instance = this;
    if (!canvasG) canvasG = GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = canvasG.Get()) group->alpha = 0;
}

void BossHealthbar::Init(const engine::Asset<engine::Sprite>& icon, float maxHealth) {
    BossHealthbar* bar = Instance.Get();
    if (!bar) return;
    // An unset icon leaves the previous picture in place.
    if (engine::Image* image = bar->bossIcon.Get(); image && icon) image->sprite = icon;
    bar->maxHealth = maxHealth;
    if (engine::Transform* fill = bar->forceGroundSprite.Get()) fill->SetLocalScale({1, 1, 1});
    if (engine::CanvasGroup* group = bar->canvasG.Get()) group->alpha = 1;
}

void BossHealthbar::UpdateHealth(float current) {
    BossHealthbar* bar = Instance.Get();
    if (!bar) return;
    // With a maximum of 200, 50 left gives 0.25. A maximum of zero gives 0, which avoids the
    // division and hides the bar.
    const float fraction = bar->maxHealth > 0 ? current / bar->maxHealth : 0.0f;
    if (engine::Transform* fill = bar->forceGroundSprite.Get()) fill->SetLocalScale({fraction, 1, 1});
    // Only alpha changes, so the object stays active and the next Init can show it again.
    if (fraction <= 0)
        if (engine::CanvasGroup* group = bar->canvasG.Get()) group->alpha = 0;
}

float BossHealthbar::Fill() const {
    const engine::Transform* fill = forceGroundSprite.Get();
    return fill ? fill->LocalScale().x : 0.0f;
}

float BossHealthbar::Alpha() const {
    const engine::CanvasGroup* group = canvasG.Get();
    return group ? group->alpha : 0.0f;
}

ENGINE_CLASS(BossHealthbar, engine::Behaviour) {
    FIELD(bossIcon);
    FIELD(forceGroundSprite);
    FIELD(canvasG);
    VALUE(maxHealth);
    VALUE(fill, &BossHealthbar::Fill);
    VALUE(alpha, &BossHealthbar::Alpha);
}
