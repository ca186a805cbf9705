// World points and screen pixels through the main camera.
#include "engine/ui/ScreenPoints.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiModule.h"

namespace engine {

std::optional<Vec2> WorldToScreenPoint(Vec3 world) {
    const Camera* camera = Camera::Main();
    // Without a main camera there is no mapping, so callers must handle an empty result.
    if (!camera) return std::nullopt;
    return camera->WorldToScreen(world);
}

std::optional<Vec3> ScreenToWorldPoint(Vec2 screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenToWorld(screen);
}

std::optional<Vec3> PointerWorldPoint() {
    World* world = World::CurrentOrNull();
    const UiModule* ui = world ? world->FindSystem<UiModule>() : nullptr;
    // The result is empty if the world, its interface module or a last pointer position is
    // missing; otherwise the position goes through the main camera, which may also be absent.
    const auto pointer = ui ? ui->LastPointerPosition() : std::nullopt;
    return pointer ? ScreenToWorldPoint(*pointer) : std::nullopt;
}

}  // namespace engine
