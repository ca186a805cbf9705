// Angle conversions, weighted random choice and clip lengths shared by the game's components.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Vector.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace UltiHelper {

/// atan2(y, x) in degrees: 0 points right, 90 up.
float Vector2ToAngle(engine::Vec2 v);
/// The same angle, under the name input code uses.
float angleInput(engine::Vec2 v);
/// The unit vector (1, 0) turned by `degree` about z.
engine::Vec2 AngleToVector2(float degree);
/// A random index, each weight's share of the total; the first +infinity always wins. Weights
/// at or below 0 and NaN never win. -1 for a missing or empty list, or when nothing can win.
int GetRandomWeightedIndex(const std::vector<float>* weights);
int GetRandomWeightedIndex(const std::vector<float>& weights);
/// The clip's length over the animator's speed; 0 (with a log line) when there is no such clip.
float GetAnimDuration(std::string_view animName, const engine::Animator& anim);
/// Turns `owner` about z to face `target`, plus `offsetZ` degrees.
void LookAtTarget(engine::Transform& owner, const engine::Transform& target, float offsetZ);

}  // namespace UltiHelper
