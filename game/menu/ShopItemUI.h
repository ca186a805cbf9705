// A shop status tile: darts over capacity, lives, or the (hidden) free-coins video tile.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/ui/Text.h"

class ShopItemUI : public engine::Behaviour {
public:
    enum class ITEM_TYPE { buyDart = 0, watchVideo = 4, buyLive = 5 };

    ITEM_TYPE itemType = ITEM_TYPE::buyDart;
    int rewarded = 100;
    float price = 100;
    engine::Asset<engine::AudioClip> soundRewarded;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::Text> rewardedTxt;

    void UpdateStatus();
    /// The outcome of a rewarded video: on success the reported coins are added.
    void AdsManager_AdResult(bool isSuccess, int rewardedCoins);

protected:
    void Start() override;
    void Update() override { UpdateStatus(); }
};
