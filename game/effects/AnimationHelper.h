// Clip lengths and play times read off an animator.
#pragma once

#include <string_view>

namespace engine {
class Animator;
}

namespace AnimationHelper {

/// The length of the first clip named `animName`; 0 without a running controller or such a clip.
float getAnimationLength(const engine::Animator* animator, std::string_view animName);
/// Seconds played of the current state: its clip's length times its normalised time. Animators
/// have one layer; any other `layer` gives 0.
float getCurrentStateTime(const engine::Animator* animator, int layer);

}  // namespace AnimationHelper
