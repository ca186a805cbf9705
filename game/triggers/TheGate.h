// A gate whose leaf rises when the hero comes close; a locked gate needs the key the hero carries.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/FloatingTextParameter.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class TheGate : public engine::Behaviour {
public:
    /// The moving leaf.
    engine::Ref<engine::Transform> gate;
    /// Rising speed, units per second.
    float speed = 2;
    /// How far the leaf rises.
    float moveY = 3;
    /// Radius of the hero check around this component's object.
    float checkingRadius = 0.2f;
    bool isLocked = false;
    /// Shown while the hero stands at the gate.
    engine::Ref<engine::Object> buttonTrigger;
    /// Shows the lock state with `lockedSprite` or `openImage`.
    engine::Ref<engine::SpriteRenderer> statusDoorSr;
    engine::Asset<engine::Sprite> lockedSprite;
    engine::Asset<engine::Sprite> openImage;
    SoundManager::Clip soundOpen;
    SoundManager::Clip soundLocked;
    SoundManager::Clip soundUnlock;
    engine::Vec3 oriGatePos;
    /// Shown on unlocking; its message is a text key, replaced by its text when the gate starts.
    FloatingTextParameter unlockMessage;

    /// True when the gate may open: unlocked, or unlocked now with the hero's key.
    bool OpenGate();
    /// True while the leaf is rising.
    bool Opening() const { return opening_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Watch();
    bool HeroAtGate();
    void ShowButton(bool shown);

    bool opening_ = false;
};
