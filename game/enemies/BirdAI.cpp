/*
 * Moves a flying enemy in one of two ways, chosen in each LateUpdate: by the base class until the
 * chase flag is set, then straight toward a point above the hero. Hits and death run the base's
 * handling and add animator triggers. Death also clears the flag, which hands movement back to the
 * base.
 */
#include "enemies/BirdAI.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "gameflow/GameManager.h"

namespace {
constexpr float kDeathHop = 7;
constexpr const char* kNoTrigger = "n/a";

void Trigger(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    if (name == kNoTrigger) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}
}  // namespace

void BirdAI::LateUpdate() {
    if (isChasing_ && isPlaying_)
        Chase();
    else
        EnemyAI::LateUpdate();
}

void BirdAI::Chase() {
    const GameManager* game = GameManager::Instance.Get();
    const IPlayer* hero = game ? game->Player() : nullptr;
    if (!hero) return;
    engine::Transform& self = GetTransform();
    const engine::Vec3 here = self.Position();
    const engine::Vec3 heroAt = hero->GetTransform().Position();
    const engine::Vec3 goal{heroAt.x, heroAt.y + offsetPlayerY, here.z};
    if ((goal - here).Magnitude() <= finishDistance) return;
    self.SetPosition(engine::Mathf::MoveTowards(here, goal, chaseSpeed * engine::Time::DeltaTime()));
    // Taken after the move, so passing the hero turns the bird in the same frame. The absolute
    // scale keeps the sign from piling up: a scale of -2 with face 1 gives 2.
    _directionFace = self.Position().x > heroAt.x ? 1.0f : -1.0f;
    const engine::Vec3 s = self.LocalScale();
    self.SetLocalScale({std::fabs(s.x) * _directionFace, s.y, s.z});
}

void BirdAI::HitEvent() {
    EnemyAI::HitEvent();
    if (isDead_) Dead();
    Trigger(animator, hitEventName);
}

void BirdAI::Dead() {
    Trigger(animator, deadEventName);
    EnemyAI::Dead();
    isChasing_ = false;
    // Set after the base's Dead, so nothing done there can replace the hop.
    velocity = {0, kDeathHop, 0};
    if (IController2D* c = controller.Get()) c->SetHandlePhysic(false);
}

ENGINE_CLASS(BirdAI, EnemyAI) {
    FIELD(chasePlayer);
    FIELD(chaseSpeed);
    FIELD(offsetPlayerY);
    FIELD(finishDistance);
    FIELD(animator);
    FIELD(hitEventName);
    FIELD(deadEventName);
    // The getter and setter share one name, so the lambda picks the getter.
    VALUE(isChasing, [](const BirdAI& b) { return b.isChasing(); });
    VALUE(_directionFace);
}
