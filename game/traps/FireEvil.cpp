// Straight flight, a sound when it shows up, a drop roll when it is shot down.
#include "traps/FireEvil.h"

#include "contracts/IDropTable.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"

// Flies at constant speed from its start and leaves play in one of two ways: Awake schedules its
// destruction after timeLive seconds, and a hit moves it back to the position stored there and
// deactivates it. Direction and start are taken once, in Awake.
void FireEvil::Awake() {
    _direction = GetTransform().Rotation().y == 0 ? 1.f : -1.f;
    old_position = GetTransform().Position();
    GetWorld().Destroy(&GetObject(), timeLive);
}

void FireEvil::OnEnable() {
    // A spirit enabled while the game is not in the Playing state appears silently.
    const GameManager* game = GameManager::Instance.Get();
    if (game && game->State == GameManager::GameState::Playing && SoundManager::Instance)
        SoundManager::PlaySfx(showUpSound);
}

void FireEvil::Update() { GetTransform().Translate({speed * engine::Time::DeltaTime() * _direction, 0, 0}); }

// The amount of damage does not matter; a single hit is enough.
void FireEvil::TakeDamage(int, engine::Vec2, engine::Object*, engine::Vec3) {
    GetTransform().SetPosition(old_position);
    SoundManager::PlaySfx(deadSound);
    if (auto* drops = GetObject().GetComponent<IDropTable>()) drops->SpawnItem();
    GetObject().SetActive(false);
}

ENGINE_CLASS(FireEvil, engine::Behaviour) {
    FIELD(speed);
    FIELD(showUpSound);
    FIELD(deadSound);
    FIELD(timeLive);
    VALUE(_direction);
    VALUE(old_position);
}
