// The arena gate: a fixed step of 0.1 units a frame toward its shut place.
#include "bosses/CloseGateBoss.h"

#include "contracts/ICombatHero.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

namespace {
// Shuts a gate once: the hero's entry or a call to ActiveTheGate sets the active flag and plays
// the sound, and Update then moves the gate each frame. Nothing here clears the flag, so later
// triggers and calls have no effect.
constexpr float kStepPerFrame = 0.1f;
}

void CloseGateBoss::OnTriggerEnter2D(engine::Collider2D& other) {
    if (openManual || active || !ICombatHero::On(other.GetObject())) return;
    active = true;
    SoundManager::PlaySfx(sound);
}

void CloseGateBoss::ActiveTheGate() {
    if (active) return;
    active = true;
    SoundManager::PlaySfx(sound);
}

void CloseGateBoss::SetManual() { openManual = true; }

void CloseGateBoss::Update() {
    engine::Transform* gate = TheGate.Get();
    if (!active || !gate) return;
    // With the default offsets and this object at height 10, Up2Down shuts at 7 and Down2Up at 13.
    const float offset = moveType == MoveType::Up2Down ? bottomLocalPos : topLocalPos;
    const engine::Vec3 at = gate->Position();
    // Keeps the gate's own x, so it moves only vertically.
    const engine::Vec2 shut{at.x, GetTransform().Position().y + offset};
    // The step counts frames, not seconds: 6 units take 60 frames. The last step lands exactly on
    // the target.
    const engine::Vec2 step = engine::Mathf::MoveTowards(engine::Vec2{at.x, at.y}, shut, kStepPerFrame);
    gate->SetPosition({step.x, step.y, at.z});
}

ENGINE_ENUM(CloseGateBoss::MoveType, Up2Down, Down2Up);

ENGINE_CLASS(CloseGateBoss, engine::Behaviour) {
    FIELD(sound);
    FIELD(moveType);
    FIELD(TheGate);
    FIELD(topLocalPos);
    FIELD(bottomLocalPos);
    FIELD(openManual);
    METHOD(ActiveTheGate);
    METHOD(SetManual);
    VALUE(active);
}
