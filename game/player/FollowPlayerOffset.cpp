// Parallax offset from the main camera's travel.
#include "player/FollowPlayerOffset.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace {
// Shifts an object by a percentage of the main camera's travel, for a parallax effect. Start
// records where both stood, and Update works from those positions instead of adding up steps, so
// no error builds up.
constexpr float kPercent = 0.01f;
}

void FollowPlayerOffset::Start() {
    startPosition_ = GetTransform().Position();
    // The camera is looked up only here; without one the object stays put.
    camera_ = engine::Camera::Main();
    if (camera_) cameraStartPosition_ = camera_->GetTransform().Position();
}

void FollowPlayerOffset::Update() {
    const engine::Camera* camera = camera_.Get();
    if (!camera) return;
    const engine::Vec3 travel = camera->GetTransform().Position() - cameraStartPosition_;
    const engine::Vec3 here = GetTransform().Position();
    // Speed 50 and a camera travel of 10 put the object 5 from its start. The current z is kept,
    // so other code may change the depth.
    GetTransform().SetPosition({startPosition_.x + travel.x * speed * kPercent,
                                startPosition_.y + travel.y * speed * kPercent, here.z});
}

ENGINE_CLASS(FollowPlayerOffset, engine::Behaviour) { FIELD(speed); }
