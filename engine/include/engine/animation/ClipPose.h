// Writes the keyed values of one clip onto the objects of an animated tree.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

class Object;
class SpriteRenderer;

/// A clip bound to the tree below one object: each curve resolved to its target once.
class ClipPose {
public:
    /// Resolves the curves of `clip` below `root`; a missing child or sprite renderer is
    /// warned once per clip and its curves are skipped. A null clip binds nothing.
    void Bind(const AnimationClip* clip, Object& root);
    /// Writes every bound curve's value at `clipTime` seconds (targets destroyed since are skipped).
    void Apply(float clipTime) const;

private:
    struct Target {
        const ClipCurve* curve;
        Ref<Object> object;
        Ref<SpriteRenderer> renderer;
    };
    std::vector<Target> targets_;
};

}  // namespace engine
