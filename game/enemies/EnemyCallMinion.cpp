// The summoner's call.
#include "enemies/EnemyCallMinion.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

namespace {
// Places minions on the ground ahead of the caller, limited by a random delay and a cap on living
// ones. The user asks CanCallMinion first, because CallMinion checks neither limit itself. A call
// without ground below keeps isSpawning set and retries through CallMinionAgain until a spot is
// found.
constexpr float kGroundRayLength = 10;
constexpr float kRetryDelay = 0.1f;
constexpr float kAboveGround = 0.1f;
}  // namespace

void EnemyCallMinion::Start() { delaySpawn = engine::Random::Range(delayCallMin, delayCallMax); }

int EnemyCallMinion::numberEnemyLive() const {
    int live = 0;
    for (const auto& m : listEnemy)
        if (m && !m->IsPendingDestroy() && m->ActiveInHierarchy()) ++live;
    return live;
}

bool EnemyCallMinion::CanCallMinion() const {
    return !isSpawning && numberEnemyLive() < numberMinionMax && engine::Time::GameTime() >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
    isSpawning = true;
    lastFacingRight_ = isFacingRight;
    const engine::Vec3 at = GetTransform().Position();
    const float s = isFacingRight ? 1.0f : -1.0f;
    // A caller at x = 10 facing right picks a spot between 11 and 13 with the default distances.
    // The ray starts 1 above the caller, so it finds ground down to 9 below it.
    const float x = engine::Random::Range(at.x + s * distanceMin, at.x + s * distanceMax);
    const engine::RaycastHit2D ground = GetWorld().GetSystem<engine::Physics2D>().Raycast(
        {x, at.y + 1}, {0, -1}, kGroundRayLength, engine::QueryFilter(layerAsGround));
    if (!ground) {
        // isSpawning stays true, so CanCallMinion refuses new calls meanwhile. The retry draws a
        // fresh x on the remembered side.
        Invoke("CallMinionAgain", kRetryDelay);
        return;
    }
    if (minion) {
        engine::Object* m = GetWorld().Instantiate(*minion, {ground.point.x, ground.point.y + kAboveGround, 0},
                                                   minion->GetTransform().Rotation());
        listEnemy.emplace_back(m);
    }
    isSpawning = false;
    // The delay counts from the successful call, not from the first attempt.
    lastCallTime = engine::Time::GameTime();
    delaySpawn = engine::Random::Range(delayCallMin, delayCallMax);
}

void EnemyCallMinion::CallMinionAgain() { CallMinion(lastFacingRight_); }

ENGINE_CLASS(EnemyCallMinion, engine::Behaviour) {
    FIELD(minion);
    FIELD(layerAsGround);
    FIELD(delayCallMin);
    FIELD(delayCallMax);
    FIELD(distanceMin);
    FIELD(distanceMax);
    FIELD(numberMinionMax);
    VALUE(numberEnemyLive);
    VALUE(isSpawning);
    VALUE(lastCallTime);
    VALUE(delaySpawn);
    METHOD(CallMinionAgain);
}
