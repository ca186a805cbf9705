// What the creatures share when they die: a fresh effect copy, the drop roll, colliders off.
#pragma once

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vector.h"

namespace creature {

/// A fresh copy of `templ` at `at` (none without a template).
void CreateEffect(engine::Object& owner, const engine::Ref<engine::Object>& templ, engine::Vec3 at,
                  engine::Quat rotation = engine::Quat::Identity());
/// Rolls the object's drop table when it has one.
void Drop(engine::Object& owner);
/// Turns off every box and circle collider of the object itself.
void DisableColliders(engine::Object& owner);
/// Points for the level's score (nothing outside a level).
void AddPoints(int points);

}  // namespace creature
