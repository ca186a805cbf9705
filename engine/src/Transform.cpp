// Transform placement maths and the hierarchy.
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

// The moved_ flag keeps a transform from being queued again while it is set, however many setters
// run. Templates are never queued.
void Transform::MarkMoved() {
    if (moved_ || owner_.IsTemplate()) return;
    moved_ = true;
    owner_.GetWorld().movedTransforms_.emplace_back(this);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkMoved();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkMoved();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkMoved();
}

// Walks up the parents on each call and caches nothing, so moving a parent needs no update of its
// children. The parent's matrix stands on the left: the local placement applies first.
Mat34 Transform::LocalToWorld() const {
    Mat34 local = Mat34::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorld().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(p) : p); }

Quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the parent's inverse goes on the left to recover the local
// part.
void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

Vec3 Transform::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// Turns the local X axis towards dir in the XY plane, replacing the whole rotation: (0, 1, 0)
// gives 90 degrees about Z. A direction with no XY part has no angle and changes nothing.
void Transform::SetRight(Vec3 dir) {
    if (dir.x == 0 && dir.y == 0) return;
    float deg = std::atan2(dir.y, dir.x) * 57.29578f;
    SetRotation(Quat::AngleAxis(deg, {0, 0, 1}));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A cycle would make the walks up parent_ endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent an object under itself or its own child", &owner_);
        return;
    }
    if (parent && parent->GetObject().IsTemplate() != owner_.IsTemplate()) {
        Log::Error("Cannot mix template and scene objects in one hierarchy", &owner_);
        return;
    }
    // World placement depends on the old parent, so it is read before detaching. Without keepWorld
    // the local values stay and the object moves with its new parent.
    Mat34 world = LocalToWorld();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        localPosition_ = parent_ ? parent_->WorldToLocal().MultiplyPoint(world.t) : world.t;
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 becomes local 3; a zero parent axis keeps the
        // world value, avoiding a division by zero.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    MarkMoved();
    owner_.OnHierarchyChanged();
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this one is taken out: in A, B, C, moving A to 1 gives B, A, C.
// Out-of-range values are clamped to the first or last place.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // ChildCount still includes this transform, so the index is one too high after removal and the
    // clamp brings it to the end.
    if (parent_) SetSiblingIndex(parent_->ChildCount());
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Searches direct children only; the first match in sibling order wins.
Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_)
        if (c->GetObject().Name() == name) return c;
    return nullptr;
}

// Starts with this transform, parents before their children. Indexing is needed because insert can
// reallocate the vector. With children A and B, and C under A, the list grows from this, A, B to
// this, A, C, B.
std::vector<Transform*> Transform::Descendants() {
    std::vector<Transform*> out{this};
    for (size_t i = 0; i < out.size(); ++i) {
        // Depth first: insert each node's children right after it.
        auto& kids = out[i]->children_;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(i) + 1, kids.begin(), kids.end());
    }
    return out;
}

}  // namespace engine
