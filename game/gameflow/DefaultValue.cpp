// The defaults object publishes itself, sets the dart capacity and survives scene loads.
#include "gameflow/DefaultValue.h"

#include "engine/World.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/KeyRebinding.h"

// Publishes the scene's default values and key bindings for other code to find through the static
// references. DefaultValue outlives scene loads, while DefaultValueKeyboard removes itself when a
// DefaultValue is already published.
engine::Ref<DefaultValue> DefaultValue::Instance;
engine::Ref<DefaultValueKeyboard> DefaultValueKeyboard::Instance;

void DefaultValue::Awake() {
    Instance = this;
    // The copy must come before LoadSaved, which works on these same key fields; afterwards the
    // scene's own keys could no longer be read from them.
    sceneKeys = KeyRebinding::Current(*this);
    KeyRebinding::LoadSaved(*this);
}

void DefaultValue::Start() {
    // getDartLimited adds the upgrade to this static, so until Start has run the dart limit builds
    // on GlobalValue's initial 6.
    GlobalValue::normalBulletLimited = normalBulletLimited;
    GetWorld().DontDestroyOnLoad(&GetObject());
}

void DefaultValueKeyboard::Awake() {
    if (DefaultValue::Instance) {
        GetWorld().Destroy(&GetObject());
        return;
    }
    Instance = this;
}

ENGINE_CLASS(KeyBindings, engine::Behaviour) {
    FIELD(keyMoveLeft);
    FIELD(keyMoveRight);
    FIELD(keyMoveDown);
    FIELD(keyJump);
    FIELD(keyMelee);
    FIELD(keyNormalBullet);
    FIELD(keyPowerBullet);
    FIELD(keyGod);
    FIELD(keyPause);
    FIELD(keyDogge);
}

ENGINE_CLASS(DefaultValue, KeyBindings) {
    FIELD(defaultLives);
    FIELD(defaultCoin);
    FIELD(normalBulletType);
    FIELD(normalBulletLimited);
    FIELD(defaultBulletMax);
    FIELD(defaultBullet);
    FIELD(defaultPowerBullet);
    FIELD(defaultGodItem);
    FIELD(livePrice);
    FIELD(bulletPrice);
    FIELD(powerBulletPrice);
    FIELD(godPrice);
    FIELD(char2Price);
    FIELD(char3Price);
}

ENGINE_CLASS(DefaultValueKeyboard, KeyBindings) {}
