// A parallax layer: moves by a share of the main camera's travel since the start.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {
class Camera;
}

class FollowPlayerOffset : public engine::Behaviour {
public:
    /// Share of the camera's travel, in hundredths.
    float speed = 1;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Vec3 startPosition_;
    engine::Vec3 cameraStartPosition_;
};
