// What the self-contained enemies share: the floating bar, facing by rotation, the death styles
// and the fall after a FALLOUT death.
#pragma once

#include "audio/SoundManager.h"
#include "enemies/EnemyTypes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class HealthBarEnemyNew;
class IController2D;

namespace enemy_kit {

/// Creates the "HealthBar" resource at `offset` above `owner` and sets it to follow; null (with
/// an error naming the owner) when the resource is missing or wrong.
HealthBarEnemyNew* CreateHealthBar(engine::Component& owner, engine::Vec2 offset);
/// Takes a hit of `damage` off `currentHealth` out of `health`, shows it on the bar and, while the
/// enemy lives on, plays the hit sound; true when the hit kills.
bool LoseHealth(int& currentHealth, int health, int damage, HealthBarEnemyNew* bar, const SoundManager::Clip& soundHit);
/// Gives the bar's horizontal scale the sign of the enemy's.
void MirrorBar(HealthBarEnemyNew* bar, const engine::Transform& enemy);
/// Facing right is no turn about the vertical axis.
bool FacingRight(const engine::Transform& t);
/// Turns 180 degrees about the vertical axis.
void TurnAbout(engine::Transform& t);
/// The death style: NORMAL calls "DestroyObject" on `self` 1 s later; BLOWUP takes
/// `destroyEffect` from the pool to the enemy (raised by `effectRise`) and destroys it at once; FALLOUT lets the body
/// through the level, sets `velocity` to (0, 8) and calls "DestroyObject" 1 s later.
void Die(engine::Behaviour& self, DIEBEHAVIOR style, const engine::Ref<engine::Object>& destroyEffect,
         IController2D* controller, engine::Vec3& velocity, float effectRise = 0);
/// One frame of the FALLOUT fall: 35 units per second squared, moved through the controller.
void Fall(IController2D* controller, engine::Vec3& velocity, float dt);
/// The hero's object, or null.
engine::Object* Hero(engine::World& world);
/// The middle of the hero's body (the centre of its collider, else its position).
engine::Vec2 HeroCentre(engine::Object& hero);

}  // namespace enemy_kit
