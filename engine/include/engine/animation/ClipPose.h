// Writes the keyed values of one clip onto the objects of an animated tree.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class SpriteRenderer;
struct Color;

/// A clip bound to the tree below one object: each curve resolved to its target once.
class ClipPose {
public:
    /// Resolves the curves of `clip` below `root`; a missing child, or a missing component
    /// for a sprite, colour or alpha curve, is warned once per clip and that curve is skipped.
    /// A null clip binds nothing.
    void Bind(const AnimationClip* clip, Object& root);
    /// Writes every bound curve's value at `clipTime` seconds (targets destroyed since are skipped).
    void Apply(float clipTime) const;

private:
    struct Target {
        const ClipCurve* curve = nullptr;
        Ref<Object> object;
        Ref<SpriteRenderer> renderer;  // sprite, and colour on world objects
        Ref<Graphic> graphic;          // colour of an interface image or text
        Ref<CanvasGroup> group;        // alpha of a whole interface branch
        Ref<RectTransform> rect;       // position of an interface object
    };
    // Fills in the component the curve writes; the fault to report when it is missing, else "".
    static std::string Resolve(Target& target, Object& object);
    static Color* TintOf(const Target& target);
    std::vector<Target> targets_;
};

}  // namespace engine
