// Zoom requests of a zoom zone to the scene's gameplay camera.
#include "player/ZoomZone.h"

#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "player/CameraFollow.h"
#include "player/Player.h"

namespace {
// Turns trigger contacts into camera zooms, with IsHero filtering out other colliders. Enter and
// stay share one path, and isZooming latches it: the camera is asked to zoom in once per visit,
// not on each stay contact, and a zoom-out needs a zoom-in before it.
bool IsHero(const engine::Collider2D& other) { return other.GetObject().GetComponent<Player>() != nullptr; }
}  // namespace

void ZoomZone::OnTriggerEnter2D(engine::Collider2D& other) { OnTriggerStay2D(other); }

void ZoomZone::OnTriggerStay2D(engine::Collider2D& other) {
    if (isZooming || !IsHero(other)) return;
    if (CameraFollow* cam = GetWorld().FindObjectOfType<CameraFollow>()) cam->ZoomIn(orthographicSize);
    isZooming = true;
}

void ZoomZone::OnTriggerExit2D(engine::Collider2D& other) {
    if (!isZooming || !IsHero(other)) return;
    if (CameraFollow* cam = GetWorld().FindObjectOfType<CameraFollow>()) cam->ZoomOut();
    isZooming = false;
}

ENGINE_CLASS(ZoomZone, engine::Behaviour) { FIELD(orthographicSize); }
