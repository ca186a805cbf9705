// What the three bosses share: the hero as they see it, the floating health bar, the white hit
// flash and switching off the body's colliders.
#pragma once

#include "contracts/ICombatHero.h"
#include "contracts/IFloatingHealthBar.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {
class SpriteRenderer;
}

namespace boss {

/// The scene's hero, or null.
ICombatHero* Hero(engine::World& world);
/// The flow manager says the level is being played.
bool FlowIsPlaying();
/// Hurts the hero through its damage entry (nothing when it has none).
void HurtHero(ICombatHero& hero, int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec2 hitPoint);

/// Creates the "HealthBar" resource above `owner` at `offset` and ties it to the owner; null
/// (with an error naming the owner) when the resource or its bar is missing.
IFloatingHealthBar* CreateFloatingBar(engine::Behaviour& owner, engine::Vec2 offset);
/// The remaining fraction of `health`, 0 for a boss set up with no health at all.
float Fraction(int current, int health);

/// Flashes `image` white: whole(blinking x 0.5 / 0.2) times 0.2 s white, 0.2 s normal; then
/// normal. `isBlinking` is held true meanwhile.
engine::Routine Blink(engine::Ref<engine::SpriteRenderer> image, engine::Material white, engine::Material normal,
                      float blinking, bool& isBlinking);
/// How many flashes a blink of `blinking` seconds shows.
int FlashCount(float blinking);

/// Disables every box and circle collider on `object` itself.
void DisableBodyColliders(engine::Object& object);

/// Straight plane step of `from` toward `to` by at most `maxDistance`; the depth becomes 0.
engine::Vec3 StepToward(engine::Vec3 from, engine::Vec3 to, float maxDistance);

/// What follows the death of a standing or flying boss: a winning boss ends the level with three
/// mission stars; another drops its item now and is removed 2 s later ("DisableBoss").
void FinishDeath(engine::Behaviour& self, bool isBoss);
/// Leaves a copy of `deadFX` where the boss is and removes the boss.
void RemoveBoss(engine::Behaviour& self, const engine::Ref<engine::Object>& deadFX);

}  // namespace boss
