/*
 * Stateless helpers: the angle functions work in degrees and convert to radians only around the
 * trigonometric calls, and LookAtTarget builds on the same conversion.
 */
#include "effects/UltiHelper.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "effects/AnimationHelper.h"

float UltiHelper::Vector2ToAngle(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

float UltiHelper::angleInput(engine::Vec2 v) { return Vector2ToAngle(v); }

engine::Vec2 UltiHelper::AngleToVector2(float degree) {
    const float r = degree * engine::Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

int UltiHelper::GetRandomWeightedIndex(const std::vector<float>* weights) {
    return weights ? GetRandomWeightedIndex(*weights) : -1;
}

// Adds up the usable weights, then walks their running shares until one reaches the random number.
// Weights 1 and 3 give shares up to 0.25 and 1, so 0.2 picks index 0 and 0.6 picks index 1.
int UltiHelper::GetRandomWeightedIndex(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        // Returned at once, because an infinite total would make the shares meaningless.
        if (std::isinf(w) && w > 0) return static_cast<int>(i);
        if (w > 0 && !std::isnan(w)) total += w;
    }
    const float r = engine::Random::ValueInclusive();
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        // Skipping matters for a draw of 0, which a leading zero weight would otherwise win. It
        // also avoids dividing by a total of 0.
        if (!(w > 0)) continue;  // also skips NaN
        sum += w / total;
        if (sum >= r) return static_cast<int>(i);
    }
    return -1;
}

float UltiHelper::GetAnimDuration(std::string_view animName, const engine::Animator& anim) {
    const std::optional<float> length = anim.ClipLength(animName);
    if (!length) {
        engine::Log::Info("no animation found with name: " + std::string(animName));
        return 0;
    }
    // A stopped animator (speed 0) would never finish the clip.
    return anim.speed > 0 ? *length / anim.speed : engine::Mathf::Infinity;
}

// Only x and y count, and any earlier rotation is replaced. A target straight above gives 90, so
// an offsetZ of -90 leaves the owner at 0.
void UltiHelper::LookAtTarget(engine::Transform& owner, const engine::Transform& target, float offsetZ) {
    const engine::Vec3 d = target.Position() - owner.Position();
    owner.SetEulerAngles({0, 0, Vector2ToAngle({d.x, d.y}) + offsetZ});
}
