// The menu backdrop's slow breathing zoom: the camera sweeps between two sizes and back, forever.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"

class CameraAutoZoomInOutUI : public engine::Behaviour {
public:
    float speed = 1;
    float minSize = 4;
    float maxSize = 5;
    /// Taken from its own object.
    engine::Ref<engine::Camera> camera;

protected:
    void Start() override;

private:
    engine::Routine Zoom();
};
