// A sign that shows its hint while the hero is near: the variant for the device in use (touch,
// keys or pad), the on-screen button it introduces, and optionally a pick-up kept available.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/input/PadButton.h"
#include "engine/render/SpriteRenderer.h"

class InformationSign : public engine::Behaviour {
public:
    enum class SetButton { None = 0, Jump = 1, Weapon = 2, Dash = 3 };
    enum class DetectZone { Circle = 0, Box = 1 };

    SetButton activeButton = SetButton::None;
    DetectZone detectZone = DetectZone::Circle;
    float radius = 1;
    /// Height of the detection box; it is 1 unit wide.
    float detectHigh = 3;
    SoundManager::Clip sound;
    /// The hint picture that fades in and out (required).
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// More hint content, shown while the hero is near.
    engine::Ref<engine::Object> inforContainer;
    engine::Color oriColor = engine::Color::White();
    engine::Color colorTransparent{1, 1, 1, 0};
    bool playerInArea = false;
    /// The hint for touch screens, for keys and for pads: the one of the device in use is shown.
    engine::Ref<engine::Object> mobileTut;
    engine::Ref<engine::Object> windowsTut;
    engine::Ref<engine::Object> padTut;
    /// Keeps a pick-up available once the hero has come by.
    bool spawnItem = false;
    /// The pick-up template.
    engine::Ref<engine::Object> item;
    /// Seconds between availability checks.
    float spawnDelay = 2;
    engine::Vec2 localOffset{0, 0.5f};
    engine::Ref<engine::Object> currentItemAvailable;
    bool isSpawning = false;

    /// Repeating step: is the hero in range?
    void CheckPlayerInRange();
    /// Repeating step: a new pick-up when the last one is gone.
    void SpawnDartHelperInvoke();

protected:
    void Start() override;
    void Update() override;

private:
    bool HeroInRange();
    void TurnButtons(bool on);
    void ShowDeviceHint();

    engine::InputDevice device_ = engine::InputDevice::Keyboard;
};
