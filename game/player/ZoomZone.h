// An area that zooms the gameplay camera to a fixed size while the hero is inside.
#pragma once

#include "engine/Component.h"
#include "engine/physics/Contacts2D.h"

class ZoomZone : public engine::Behaviour, public engine::ITriggerHandler {
public:
    float orthographicSize = 2.5f;
    /// True while this zone holds the camera's zoom.
    bool isZooming = false;

    /// The hero's first step inside counts as staying.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Asks the camera for this zone's size while the hero stays in.
    void OnTriggerStay2D(engine::Collider2D& other) override;
    /// Releases the zoom when the hero leaves.
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
