// Binding clip curves to the objects they name and writing their sampled values each frame.
#include "engine/animation/ClipPose.h"

#include <string>

#include "engine/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The object at a child-name path such as "Body/Arm" below `root`, or null.
Object* FindPath(Object& root, const std::string& path) {
    // An empty path gives the root itself. For "Body/Arm" the first turn takes characters 0 to 3,
    // "Body", and the next starts at 5 and takes "Arm"; start is then 9, past the end. A name that
    // is not found ends the walk with null.
    Transform* at = &root.GetTransform();
    for (std::size_t start = 0; at && start < path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        at = at->Find(path.substr(start, slash - start));
        start = slash + 1;
    }
    return at ? &at->GetObject() : nullptr;
}

// Writes up to three keyed values into a vector, leaving the unkeyed ones.
Vec3 With(Vec3 v, const float* values, int width) {
    // The first two values are taken whatever the width, so curves used here need at least two.
    // With width 2 the object keeps its own z, and so its depth.
    v.x = values[0];
    v.y = values[1];
    if (width > 2) v.z = values[2];
    return v;
}

}  // namespace

// Colour goes to a SpriteRenderer, else to an interface graphic; alpha to a SpriteRenderer, else
// to a CanvasGroup (the whole branch fades), else to a graphic. One target each, never several.
std::string ClipPose::Resolve(Target& target, Object& object) {
    // Returns an empty string on success, else the rest of a sentence that Bind begins with the
    // object's name.
    auto* renderer = object.GetComponent<SpriteRenderer>();
    switch (target.curve->property) {
        case ClipProperty::Sprite:
            target.renderer = renderer;
            return renderer ? "" : "has no SpriteRenderer for its sprite";
        case ClipProperty::Color:
            if (renderer) target.renderer = renderer;
            else target.graphic = object.GetComponent<Graphic>();
            return target.renderer || target.graphic ? "" : "has no SpriteRenderer or interface Graphic for its colour";
        case ClipProperty::Alpha:
            if (renderer) target.renderer = renderer;
            else if (auto* group = object.GetComponent<CanvasGroup>()) target.group = group;
            else target.graphic = object.GetComponent<Graphic>();
            return target.renderer || target.group || target.graphic
                       ? ""
                       : "has no SpriteRenderer, CanvasGroup or interface Graphic for its alpha";
        case ClipProperty::Position:
            // Finding none is no failure: Apply then moves the plain transform.
            target.rect = object.GetComponent<RectTransform>();
            return "";
        case ClipProperty::Scale:
        case ClipProperty::RotationZ:
        case ClipProperty::Active:
            return "";
    }
    return "";
}

// Asks the handles anew on each call and returns null if neither gives a component, so callers
// must check.
Color* ClipPose::TintOf(const Target& target) {
    if (SpriteRenderer* renderer = target.renderer.Get()) return &renderer->color;
    if (Graphic* graphic = target.graphic.Get()) return &graphic->color;
    return nullptr;
}

// Looks up objects and components once per state entry, so that Apply need not search each frame.
// The targets point into the clip's curves, so the clip must stay alive until the next Bind. A
// curve that finds no target is left out and the others still play.
void ClipPose::Bind(const AnimationClip* clip, Object& root) {
    targets_.clear();
    if (!clip) return;
    for (const ClipCurve& curve : clip->curves) {
        Object* object = FindPath(root, curve.path);
        auto skip = [&](const std::string& key, const std::string& message) {
            clip->warnings(key, clip->file + ": clip '" + clip->name + "': " + message + "; its curves are skipped");
        };
        if (!object) {
            // The key holds the path, so several curves below the same missing child give one
            // warning.
            skip("path " + curve.path, "'" + root.Name() + "' has no child at '" + curve.path + "'");
            continue;
        }
        Target target;
        target.curve = &curve;
        target.object = object;
        if (const std::string missing = Resolve(target, *object); !missing.empty()) {
            skip("renderer " + curve.path, "'" + object->Name() + "' " + missing);
            continue;
        }
        targets_.push_back(std::move(target));
    }
}

// Writes the clip's values at clipTime, given in seconds, to each target. Objects or components
// that are gone since Bind are passed over.
void ClipPose::Apply(float clipTime) const {
    for (const Target& target : targets_) {
        Object* object = target.object.Get();
        if (!object) continue;
        const ClipCurve& curve = *target.curve;
        // Sprites are picked by key, not blended like numbers, so they are dealt with before
        // sampling.
        if (curve.property == ClipProperty::Sprite) {
            SpriteRenderer* renderer = target.renderer.Get();
            const Asset<Sprite>& key = curve.sprites[curve.KeyAt(clipTime)];
            // Comparing paths avoids assigning the same sprite again every frame between two keys.
            if (renderer && renderer->sprite.path != key.path) renderer->sprite = key;
            continue;
        }
        float v[4];
        curve.Sample(clipTime, v);
        Transform& t = object->GetTransform();
        switch (curve.property) {
            case ClipProperty::Position:
                if (RectTransform* rect = target.rect.Get()) {
                    rect->anchoredPosition = {v[0], v[1]};  // interface objects are placed by their rectangle
                    break;
                }
                if (const Vec3 p = With(t.LocalPosition(), v, curve.width); p != t.LocalPosition())
                    t.SetLocalPosition(p);  // unchanged poses must not wake physics
                break;
            case ClipProperty::Scale:
                if (const Vec3 s = With(t.LocalScale(), v, curve.width); s != t.LocalScale()) t.SetLocalScale(s);
                break;
            case ClipProperty::RotationZ: {
                // Only z is keyed, so x and y are read back from the current rotation and kept.
                const Vec3 e = t.LocalEulerAngles();
                const Quat q = Quat::Euler(e.x, e.y, v[0]);
                if (q != t.LocalRotation()) t.SetLocalRotation(q);
                break;
            }
            case ClipProperty::Color:
            case ClipProperty::Alpha:
                // Resolve sets a group only for alpha curves, so a colour never ends up here.
                if (CanvasGroup* group = target.group.Get()) {
                    group->alpha = v[0];
                } else if (Color* c = TintOf(target)) {
                    // An alpha curve leaves red, green and blue alone; a colour curve of width 3
                    // leaves the alpha alone, so the two can run side by side.
                    if (curve.property == ClipProperty::Alpha) c->a = v[0];
                    else *c = {v[0], v[1], v[2], curve.width > 3 ? v[3] : c->a};
                }
                break;
            case ClipProperty::Active:
                // Sampled values between keys are cut at one half: 0.49 turns the object off, 0.5
                // turns it on.
                object->SetActive(v[0] >= 0.5f);
                break;
            case ClipProperty::Sprite:
                break;
        }
    }
}

}  // namespace engine
