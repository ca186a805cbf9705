// The enemy's floating bar.
#include "enemies/HealthBarEnemyNew.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Fade.h"

namespace {
// Keeps the colour and clears only the alpha, so a fade changes nothing but opacity.
engine::Color Transparent(engine::Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

void HealthBarEnemyNew::Init(engine::Transform& follow, engine::Vec3 offsetFromTarget) {
    target = &follow;
    offset = offsetFromTarget;
}

// The bar starts full but invisible. Each colour must be saved before it is made transparent,
// because UpdateValue restores the bar from these copies.
void HealthBarEnemyNew::Start() {
    if (engine::Transform* fill = healthBar.Get()) {
        const engine::Vec3 s = fill->LocalScale();
        fill->SetLocalScale({1, s.y, s.z});
    }
    if (engine::SpriteRenderer* bg = backgroundImage.Get()) {
        oriBGImage = bg->color;
        bg->color = Transparent(oriBGImage);
    }
    if (engine::SpriteRenderer* bar = barImage.Get()) {
        oriBarImage = bar->color;
        bar->color = Transparent(oriBarImage);
    }
}

void HealthBarEnemyNew::Update() {
    // Once the target is gone the bar stays at its last position.
    if (const engine::Transform* t = target.Get()) GetTransform().SetPosition(t->Position() + offset);
}

void HealthBarEnemyNew::UpdateValue(float fraction) {
    // Both a running fade and a pending HideBar must go, or an earlier change would hide the bar
    // too soon. With showTime 1, changes at 0 and 0.8 seconds hide it at 1.8, not at 1.0.
    StopAllRoutines();
    CancelInvoke();
    if (engine::SpriteRenderer* bg = backgroundImage.Get()) bg->color = oriBGImage;
    if (engine::SpriteRenderer* bar = barImage.Get()) bar->color = oriBarImage;
    // Overkill can make the fraction negative, which would mirror the fill; -0.2 becomes 0 and
    // takes the destroy branch below.
    const float v = std::max(fraction, 0.0f);
    if (engine::Transform* fill = healthBar.Get()) {
        const engine::Vec3 s = fill->LocalScale();
        fill->SetLocalScale({v, s.y, s.z});
    }
    if (v > 0)
        Invoke("HideBar", showTime);
    else
        GetWorld().Destroy(&GetObject());
}

// The two fades run side by side as separate routines, which is why UpdateValue stops all of them.
void HealthBarEnemyNew::HideBar() {
    if (engine::SpriteRenderer* bg = backgroundImage.Get()) StartRoutine(engine::FadeTo(*bg, Transparent(oriBGImage), hideSpeed));
    if (engine::SpriteRenderer* bar = barImage.Get()) StartRoutine(engine::FadeTo(*bar, Transparent(oriBarImage), hideSpeed));
}

float HealthBarEnemyNew::Fill() const {
    // A missing fill reads as 0, the same as an empty bar.
    const engine::Transform* fill = healthBar.Get();
    return fill ? fill->LocalScale().x : 0;
}

ENGINE_CLASS(HealthBarEnemyNew, engine::Behaviour) {
    FIELD(healthBar);
    FIELD(showTime);
    FIELD(hideSpeed);
    FIELD(backgroundImage);
    FIELD(barImage);
    VALUE(Fill);
    VALUE(target);
    METHOD(HideBar);
}
