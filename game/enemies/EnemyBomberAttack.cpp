// The bomber's run-up and blast.
#include "enemies/EnemyBomberAttack.h"

#include "contracts/IDropTable.h"
#include "enemies/Enemy.h"
#include "enemies/Miner.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics2D.h"

namespace {
// The owner's death by its own blast: more than any health.
constexpr float kKillDamage = 2147483648.0f;
}  // namespace

// Arms a bomber, watches for a target and sets off its mine. Attack only raises allowCheckTarget;
// Update then tests a circle each frame and, on the first overlap, starts BlowUpRoutine, which
// waits, calls BlowUp and deals the owner deadly damage. BlowUp can also be called directly, and
// isBlewUp lets the blast happen only once.
void EnemyBomberAttack::Awake() { ownerEnemy = GetComponent<Enemy>(); }

void EnemyBomberAttack::Attack() { allowCheckTarget = true; }

void EnemyBomberAttack::Update() {
    if (!allowCheckTarget || isBlowingUp || isBlewUp) return;
    const engine::Vec3 c = (checkPoint ? *checkPoint : GetTransform()).Position();
    if (!GetWorld().GetSystem<engine::Physics2D>().OverlapCircle({c.x, c.y}, checkRadius,
                                                                 engine::QueryFilter(targetPlayer)))
        return;
    // Disarming at once keeps later frames from starting a second run-up. If no bomb template is
    // set, only the error is logged, and Attack can arm the bomber again.
    allowCheckTarget = false;
    if (enemyBomb)
        StartRoutine(BlowUpRoutine());
    else
        engine::Log::Error("MUST PLACE THE EXPLOSION BOMB (" + GetObject().Name() + ")", &GetObject());
}

engine::Routine EnemyBomberAttack::BlowUpRoutine() {
    isBlowingUp = true;
    Enemy* owner = ownerEnemy.Get();
    if (owner) {
        owner->SetEnemyState(ENEMYSTATE::IDLE);
        owner->AnimSetTrigger("bomberBlinking");
    }
    auto* source = GetObject().AddComponent<engine::AudioSource>();
    source->clip = soundActiveBomb;
    source->volume = SoundManager::SoundVolume();
    source->Play();
    co_await engine::Wait(delayBlowUp);
    // BlowUp may have been called during the wait. Going on would then still deal the owner the
    // deadly damage below.
    if (isBlewUp) co_return;
    BlowUp();
    if (Enemy* o = ownerEnemy.Get())
        o->TakeDamage(kKillDamage, {0, 0}, &GetObject(), {0, 0}, BulletFeature::Explosion);
}

void EnemyBomberAttack::BlowUp() {
    if (isBlewUp) return;
    // Set before anything is created, so a call arriving during the blast returns at once.
    isBlewUp = true;
    StopAllRoutines();
    if (enemyBomb) {
        engine::Object* bomb = GetWorld().Instantiate(*enemyBomb, GetTransform().Position(), engine::Quat::Identity());
        // The blast's damage and radius are handed to the mine; nothing here hurts the target
        // directly.
        if (auto* mine = bomb->GetComponent<Miner>())
            mine->Init(true, damageMax, damageRadius);
        else
            engine::Log::Error(GetObject().Name() + ": the bomb template " + enemyBomb->Name() + " has no Miner",
                               &GetObject());
    } else {
        engine::Log::Error("MUST PLACE THE EXPLOSION BOMB (" + GetObject().Name() + ")", &GetObject());
    }
    if (auto* drops = GetComponent<IDropTable>()) drops->SpawnItem();
}

ENGINE_CLASS(EnemyBomberAttack, engine::Behaviour) {
    FIELD(targetPlayer);
    FIELD(checkPoint);
    FIELD(checkRadius);
    FIELD(enemyBomb);
    FIELD(damageMax);
    FIELD(damageRadius);
    FIELD(delayBlowUp);
    FIELD(soundActiveBomb);
    VALUE(allowCheckTarget);
    VALUE(isBlowingUp);
    VALUE(isBlewUp);
}
