// The hero's crush sensor: a small trigger inside the body that only solid level geometry can
// reach, when a moving crusher has squeezed the hero into it.
#pragma once

#include "contracts/IPlayer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Contacts2D.h"

class SuffocationLogic : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// The layer of the solid geometry that crushes.
    static constexpr int kCrushLayer = 9;

    /// The hero it protects; the nearest hero up the parent chain when unset.
    engine::Ref<IPlayer> playerScript;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Inside(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Inside(other); }

protected:
    void Awake() override;

private:
    void Inside(engine::Collider2D& other);
};
