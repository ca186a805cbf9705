// Scales the health bar to the player's health every frame.
#include "ui/HealthBar.h"

#include "engine/World.h"

void HealthBar::Start() { player = GetWorld().FindObjectOfType<IPlayer>(); }

void HealthBar::Update() {
    IPlayer* hero = player.Get();
    engine::Transform* bar = forceGroundSprite.Get();
    if (!hero || !bar) return;
    // A hero without health yet shows an empty bar.
    const float share = hero->MaxHealth() > 0 ? static_cast<float>(hero->CurrentHealth()) / hero->MaxHealth() : 0.0f;
    bar->SetLocalScale({share, 1, 1});
}

ENGINE_CLASS(HealthBar, engine::Behaviour) {
    FIELD(forceGroundSprite);
}
