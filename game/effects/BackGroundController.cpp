/*
 * Slides the pictures of up to three layers by how far the target has moved from its starting x.
 * The offset is worked out from the total travel each frame, so no error builds up.
 */
#include "effects/BackGroundController.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace {
void Scroll(const engine::Ref<engine::SpriteRenderer>& layer, float travel, float factor) {
    // Only the fraction of a width is kept: travel 25 at factor 0.1 gives 2.5, stored as 0.5.
    // Travel to the left gives negative offsets.
    if (engine::SpriteRenderer* r = layer.Get()) r->textureOffset.x = std::fmod(travel * factor, 1.0f);
}
}  // namespace

void BackGroundController::Start() {
    if (!target)
        if (engine::Camera* camera = engine::Camera::Main()) target = &camera->GetTransform();
    if (const engine::Transform* t = target.Get()) startPosX = t->Position().x;
}

void BackGroundController::Update() {
    const engine::Transform* t = target.Get();
    if (!t) return;
    const float travel = t->Position().x - startPosX;
    Scroll(Background, travel, speedBG);
    Scroll(Midground, travel, speedMG);
    Scroll(Forceground, travel, speedFG);
}

ENGINE_CLASS(BackGroundController, engine::Behaviour) {
    FIELD(Background);
    FIELD(speedBG);
    FIELD(Midground);
    FIELD(speedMG);
    FIELD(Forceground);
    FIELD(speedFG);
    FIELD(target);
    FIELD(startPosX);
}
