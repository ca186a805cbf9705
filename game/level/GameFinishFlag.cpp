// Finishing the level once, when the hero reaches the flag.
#include "level/GameFinishFlag.h"

#include "contracts/IPlayer.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"

void GameFinishFlag::OnTriggerEnter2D(engine::Collider2D& other) {
    // The object test looks for the hero's interface, so other colliders pass through. A flag
    // already marked for destruction ignores further contacts.
    if (IsPendingDestroy() || !other.GetObject().GetComponent<IPlayer>()) return;
    GameManager* game = GameManager::Instance.Get();
    // An already finished level leaves the flag untouched: no picture change, no sound.
    if (!game || game->State == GameManager::GameState::Finish) return;
    game->GameFinish(0);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("finish", true);
    // An empty sprite path keeps the current picture.
    if (engine::SpriteRenderer* picture = flag.Get(); picture && !reachedSprite.path.empty()) picture->sprite = reachedSprite;
    SoundManager::PlaySfx(sound, 0.5f);
    GetWorld().Destroy(this);  // the flag stays, its job is done
}

ENGINE_CLASS(GameFinishFlag, engine::Behaviour) {
    FIELD(sound);
    FIELD(flag);
    FIELD(reachedSprite);
}
