// The plain camera's glide toward a point just right of its target.
#include "player/CameraController.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {
// Glides a plain camera each frame part of the way toward a spot one unit right of its target, at
// a fixed depth. Start settles the target once, and Update does nothing while there is none.
constexpr float kLeadX = 1;
constexpr float kDepth = -15;
}  // namespace

void CameraController::Start() {
    if (target) return;
    if (engine::Object* character = GetWorld().Find("Character")) target = &character->GetTransform();
}

void CameraController::Update() {
    const engine::Transform* followed = target.Get();
    if (!followed) return;
    const engine::Vec3 aim{followed->Position().x + kLeadX, followed->Position().y, kDepth};
    // With speed 2 and a 0.02 s frame this is 0.12 of the remaining gap, so the camera slows as it
    // gets near.
    const float t = trackingSpeed * 3 * engine::Time::DeltaTime();
    GetTransform().SetPosition(engine::Mathf::Lerp(GetTransform().Position(), aim, t));
}

ENGINE_CLASS(CameraController, engine::Behaviour) {
    FIELD(target);
    FIELD(trackingSpeed);
}
