// The hero's magnet field: while it works, every coin that stays in its area homes in.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/physics/Contacts2D.h"

class Magnet : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// The scene's magnet, the newest one created.
    static engine::Ref<Magnet> Instance;

    /// Shown while the magnet works.
    engine::Ref<engine::Object> icon;
    bool isWorking = false;

    /// Works for `timeUse` seconds from now; a running magnet starts over.
    void ActiveMagnet(float timeUse);

    void OnTriggerStay2D(engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    engine::Routine WorkFor(float timeUse);
};
