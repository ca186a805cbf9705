// One side of a pulley pair: reports to its controller when a grounded hero or a box arrives on
// its platform and when it leaves.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Vector.h"

class TruckleController;

class TruckleTrigger : public engine::Behaviour {
public:
    enum class TRUCKLEPOS { LEFT = 0, RIGHT = 1 };

    engine::LayerMask detectLayer;
    TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
    engine::Ref<TruckleController> truckleController;
    engine::Vec2 checkSize{1, 0.5f};
    engine::Vec2 offset;
    bool detected = false;

protected:
    void Update() override;
};
