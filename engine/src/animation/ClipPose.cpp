// Binding clip curves to the objects they name and writing their sampled values each frame.
#include "engine/animation/ClipPose.h"

#include <string>

#include "engine/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The object at a child-name path such as "Body/Arm" below `root`, or null.
Object* FindPath(Object& root, const std::string& path) {
    Transform* at = &root.GetTransform();
    for (std::size_t start = 0; at && start < path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        at = at->Find(path.substr(start, slash - start));
        start = slash + 1;
    }
    return at ? &at->GetObject() : nullptr;
}

bool NeedsRenderer(ClipProperty p) {
    return p == ClipProperty::Color || p == ClipProperty::Alpha || p == ClipProperty::Sprite;
}

// Writes up to three keyed values into a vector, leaving the unkeyed ones.
Vec3 With(Vec3 v, const float* values, int width) {
    v.x = values[0];
    v.y = values[1];
    if (width > 2) v.z = values[2];
    return v;
}

}  // namespace

void ClipPose::Bind(const AnimationClip* clip, Object& root) {
    targets_.clear();
    if (!clip) return;
    for (const ClipCurve& curve : clip->curves) {
        Object* object = FindPath(root, curve.path);
        SpriteRenderer* renderer = object ? object->GetComponent<SpriteRenderer>() : nullptr;
        auto skip = [&](const std::string& key, const std::string& message) {
            clip->warnings(key, clip->file + ": clip '" + clip->name + "': " + message + "; its curves are skipped");
        };
        if (!object) {
            skip("path " + curve.path, "'" + root.Name() + "' has no child at '" + curve.path + "'");
            continue;
        }
        if (NeedsRenderer(curve.property) && !renderer) {
            skip("renderer " + curve.path, "'" + object->Name() + "' has no SpriteRenderer for its sprite or colour");
            continue;
        }
        targets_.push_back({&curve, object, renderer});
    }
}

void ClipPose::Apply(float clipTime) const {
    for (const Target& target : targets_) {
        Object* object = target.object.Get();
        if (!object) continue;
        const ClipCurve& curve = *target.curve;
        if (curve.property == ClipProperty::Sprite) {
            SpriteRenderer* renderer = target.renderer.Get();
            const Asset<Sprite>& key = curve.sprites[curve.KeyAt(clipTime)];
            if (renderer && renderer->sprite.path != key.path) renderer->sprite = key;
            continue;
        }
        float v[4];
        curve.Sample(clipTime, v);
        Transform& t = object->GetTransform();
        switch (curve.property) {
            case ClipProperty::Position: {
                const Vec3 p = With(t.LocalPosition(), v, curve.width);
                if (p != t.LocalPosition()) t.SetLocalPosition(p);  // unchanged poses must not wake physics
                break;
            }
            case ClipProperty::Scale: {
                const Vec3 s = With(t.LocalScale(), v, curve.width);
                if (s != t.LocalScale()) t.SetLocalScale(s);
                break;
            }
            case ClipProperty::RotationZ: {
                const Vec3 e = t.LocalEulerAngles();
                const Quat q = Quat::Euler(e.x, e.y, v[0]);
                if (q != t.LocalRotation()) t.SetLocalRotation(q);
                break;
            }
            case ClipProperty::Color:
            case ClipProperty::Alpha:
                if (SpriteRenderer* renderer = target.renderer.Get()) {
                    Color& c = renderer->color;
                    if (curve.property == ClipProperty::Alpha) {
                        c.a = v[0];
                    } else {
                        c = {v[0], v[1], v[2], curve.width > 3 ? v[3] : c.a};
                    }
                }
                break;
            case ClipProperty::Active:
                object->SetActive(v[0] >= 0.5f);
                break;
            case ClipProperty::Sprite:
                break;
        }
    }
}

}  // namespace engine
