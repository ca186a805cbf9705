/*
 * Reads clip timings off an animator, answering 0 when the animator or clip is missing, so callers
 * cannot tell that from a real zero.
 */
#include "effects/AnimationHelper.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"

float AnimationHelper::getAnimationLength(const engine::Animator* animator, std::string_view animName) {
    if (!animator || !animator->IsInitialised()) return 0;
    return animator->ClipLength(animName).value_or(0.0f);
}

float AnimationHelper::getCurrentStateTime(const engine::Animator* animator, int layer) {
    if (!animator || layer != 0) return 0;
    const engine::AnimationClip* clip = animator->CurrentClip();
    // A 2 s clip at normalised time 0.5 gives 1 s.
    return clip ? clip->length * animator->NormalisedTime() : 0;
}
