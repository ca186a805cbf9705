// First-run values, shop prices and keyboard bindings; lives on across scene loads.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/KeyCode.h"

/// The ten bindable keys, set in the scene.
class KeyBindings : public engine::Behaviour {
public:
    engine::KeyCode keyMoveLeft = engine::KeyCode::None;
    engine::KeyCode keyMoveRight = engine::KeyCode::None;
    engine::KeyCode keyMoveDown = engine::KeyCode::None;
    engine::KeyCode keyJump = engine::KeyCode::None;
    engine::KeyCode keyMelee = engine::KeyCode::None;
    engine::KeyCode keyNormalBullet = engine::KeyCode::None;
    engine::KeyCode keyPowerBullet = engine::KeyCode::None;
    engine::KeyCode keyGod = engine::KeyCode::None;
    engine::KeyCode keyPause = engine::KeyCode::None;
    engine::KeyCode keyDogge = engine::KeyCode::None;
};

class DefaultValue : public KeyBindings {
public:
    enum class NormalBulletType { SinglePress = 0, HoldShooting = 1 };

    /// The newest defaults object.
    static engine::Ref<DefaultValue> Instance;

    int defaultLives = 3;
    int defaultCoin = 100;
    NormalBulletType normalBulletType = NormalBulletType::SinglePress;
    int normalBulletLimited = 6;
    bool defaultBulletMax = false;
    int defaultBullet = 0;
    int defaultPowerBullet = 0;
    int defaultGodItem = 0;
    int livePrice = 10;
    int bulletPrice = 20;
    int powerBulletPrice = 30;
    int godPrice = 50;
    int char2Price = 200;
    int char3Price = 300;
    /// The scene's keys, before the player's saved ones replaced them.
    std::vector<engine::KeyCode> sceneKeys;

protected:
    void Awake() override;
    void Start() override;
};

/// Keyboard bindings for a level scene started without the main menu's defaults object.
class DefaultValueKeyboard : public KeyBindings {
public:
    static engine::Ref<DefaultValueKeyboard> Instance;


protected:
    void Awake() override;
};
