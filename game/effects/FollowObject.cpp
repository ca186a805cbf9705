// Each frame the object takes the target's x and/or y (plus the offset) and z 0.
#include "effects/FollowObject.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"

void FollowObject::Init(engine::Ref<engine::Transform> newTarget) { target = newTarget; }

void FollowObject::Start() {
    if (target) return;
    if (engine::Camera* camera = engine::Camera::Main()) target = &camera->GetTransform();
}

void FollowObject::Update() {
    // A target that was destroyed leaves the object where it is.
    engine::Transform* t = target.Get();
    if (!t) return;
    const engine::Vec3 p = t->Position();
    const engine::Vec3 own = GetTransform().Position();
    GetTransform().SetPosition({followX ? p.x + offset.x : own.x, followY ? p.y + offset.y : own.y, 0});
}

ENGINE_CLASS(FollowObject, engine::Behaviour) {
    FIELD(target);
    FIELD(offset);
    FIELD(followX);
    FIELD(followY);
}
