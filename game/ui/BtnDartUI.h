// The dart button: the dart count, and one dart made after a while when none is left.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BtnDartUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> dartTxt;
    /// Seconds to make one dart when none is left.
    float timeMakeNewDart = 3;
    /// Time left until that dart.
    float coolDownCounter = 0;
    /// Its fill shows the making of the dart.
    engine::Ref<engine::Image> image;

    /// Throws a normal dart.
    void OnBtnPress();

protected:
    void Start() override;
    void Update() override;
};
