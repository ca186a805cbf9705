// Placement of an object: local position, rotation and scale under its parent.
#pragma once

#include <string>
#include <vector>

#include "engine/Vector.h"

namespace engine {

class Object;

/// Every object has exactly one transform; it holds the hierarchy.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform places.
    Object& GetObject() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    /// Local Euler angles in degrees, each read back in [0, 360).
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    /// World position.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    /// World rotation.
    Quat Rotation() const;
    void SetRotation(Quat q);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    /// Product of the scales up the hierarchy (exact without rotated, non-uniform parents).
    Vec3 LossyScale() const;

    /// World axes of the object.
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    /// Turns the object about z only so that its right axis points along `dir` in the plane.
    void SetRight(Vec3 dir);

    /// Moves by `delta` in world space.
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    /// Moves by `delta` along the object's own axes (scale not applied).
    void TranslateLocal(Vec3 delta) { SetPosition(Position() + Rotation() * delta); }
    /// Turns about the object's own axes by Euler angles in degrees.
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }

    Mat34 LocalToWorld() const;
    Mat34 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }

    Transform* Parent() const { return parent_; }
    /// Re-parents; with `keepWorld` the world placement stays, otherwise the local one does.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The topmost ancestor (itself for a root).
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    /// Direct child with this name, or null.
    Transform* Find(const std::string& name) const;
    /// Itself and every transform below it, depth first in child order.
    std::vector<Transform*> Descendants();

private:
    friend class World;
    void DetachFromParent();
    /// Records the first write since the world last collected moved transforms.
    void MarkMoved();

    Object& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool moved_ = false;
};

}  // namespace engine
