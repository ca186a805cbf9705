// Each sweep lasts 1 / speed seconds.
#include "menu/CameraAutoZoomInOutUI.h"

#include <algorithm>
#include <utility>

#include "engine/Mathf.h"
#include "engine/Time.h"

// Swings the orthographic size of its object's camera between minSize and maxSize, one step a
// frame, for as long as the routine runs.
void CameraAutoZoomInOutUI::Start() {
    camera = GetComponent<engine::Camera>();
    StartRoutine(Zoom());
}

engine::Routine CameraAutoZoomInOutUI::Zoom() {
    float from = minSize;
    float to = maxSize;
    for (;;) {
        float t = 0;
        while (t < 1) {
            // The clamp lands t exactly on 1, so a sweep ends on its target size before the ends
            // are swapped.
            t = std::clamp(t + engine::Time::DeltaTime() * speed, 0.0f, 1.0f);
            if (engine::Camera* cam = camera.Get()) cam->orthographicSize = engine::Mathf::Lerp(from, to, t);
            co_await engine::NextFrame();
        }
        std::swap(from, to);
    }
}

ENGINE_CLASS(CameraAutoZoomInOutUI, engine::Behaviour) {
    FIELD(speed);
    FIELD(minSize);
    FIELD(maxSize);
    VALUE(orthographicSize, [](const CameraAutoZoomInOutUI& z) { return z.camera ? z.camera->orthographicSize : 0.0f; });
}
