// A character card of the shop: unlocked for coins (or from the start), then picked to play.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/ui/Text.h"

class SoundManager;

class MainMenu_ChracterChoose : public engine::Behaviour {
public:
    int characterID = 1;
    int price = 0;
    engine::Ref<engine::Object> CharacterPrefab;
    bool unlockDefault = false;
    engine::Ref<engine::Object> UnlockButton;
    engine::Ref<engine::Text> pricetxt;
    engine::Ref<engine::Text> state;
    engine::Asset<engine::AudioClip> pickSound;
    bool isUnlock = false;
    /// Found when it starts.
    engine::Ref<SoundManager> soundManager;
    /// Its own animator (trigger "Pick"), found when it starts.
    engine::Ref<engine::Animator> anim;

    void Unlock();
    void Pick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
