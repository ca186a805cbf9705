// An ambush: its creatures are hidden shortly after the level starts and shown when the hero
// enters the area, and its rigid bodies (falling rocks) are let go one after another.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Rigidbody2D.h"

class MonsterTriggerHelper : public engine::Behaviour, public engine::ITriggerHandler {
public:
    std::vector<engine::Ref<engine::Object>> Monsters;
    std::vector<engine::Ref<engine::Rigidbody2D>> rigidbodyObjs;
    /// Seconds between two bodies let go.
    float delayActiveRigidbody = 0.1f;
    bool isWorked = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Hides every creature (called by name shortly after creation).
    void HideMonsters();

protected:
    void Awake() override;

private:
    engine::Routine Release();
};
