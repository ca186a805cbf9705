// The shop's consumables: lives, darts, power darts and god items, one unit a press.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/ui/Text.h"

// Holds the prices, texts and buy actions of the shop's consumables. Awake has to run before
// Start, because the prices settled in the first are printed by the second.
class MainMenuShopItems : public engine::Behaviour {
public:
    // These four prices are fallbacks, replaced in Awake when a DefaultValue object exists.
    int livePrice = 10;
    int bulletPrice = 20;
    int powerBulletPrice = 30;
    int godPrice = 50;
    engine::Asset<engine::AudioClip> boughtSound;
    float boughtSoundVolume = 0.5f;
    engine::Ref<engine::Text> livePriceTxt;
    engine::Ref<engine::Text> bulletPriceTxt;
    engine::Ref<engine::Text> powerBulletPriceTxt;
    engine::Ref<engine::Text> godPriceTxt;
    engine::Ref<engine::Text> livesTxt;
    engine::Ref<engine::Text> bulletTxt;
    engine::Ref<engine::Text> powerBulletTxt;
    engine::Ref<engine::Text> godItemTxt;
    // Hidden in Awake when darts are unlimited.
    engine::Ref<engine::Object> normalBtn;

    void BuyLive();
    void BuyBullet();
    void BuyPowerBullet();
    void BuyGodItem();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Plays the purchase sound; called only after a successful buy.
    void Bought();
};
