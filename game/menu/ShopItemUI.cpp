// This game shows no videos, so a video tile hides itself; its result handling stays for a
// service that would report one.
#include "menu/ShopItemUI.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "gameflow/GlobalValue.h"

namespace {

// Rewrites a tile's price and amount from the saved values every frame, so a purchase made
// elsewhere shows without any notice to the tile. A video tile turns its own object off at start,
// while its result handler can still add coins.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

void ShopItemUI::Start() {
    if (itemType == ITEM_TYPE::watchVideo) GetObject().SetActive(false);
}

void ShopItemUI::UpdateStatus() {
    // Rounds to the nearest whole number, where a plain cast would cut: 99.5 shows as 100, not 99.
    const std::string priceText = std::to_string(static_cast<int>(std::lround(price)));
    switch (itemType) {
        case ITEM_TYPE::buyDart:
            Write(priceTxt, priceText);
            Write(rewardedTxt, std::to_string(GlobalValue::Bullets()) + "/" + std::to_string(GlobalValue::getDartLimited()));
            break;
        case ITEM_TYPE::buyLive:
            Write(priceTxt, priceText);
            Write(rewardedTxt, std::to_string(GlobalValue::SaveLives()));
            break;
        case ITEM_TYPE::watchVideo:
            Write(priceTxt, "FREE");
            Write(rewardedTxt, "+" + std::to_string(rewarded));
            break;
    }
}

void ShopItemUI::AdsManager_AdResult(bool isSuccess, int rewardedCoins) {
    if (!isSuccess) return;
    // The coins added are those reported with the result; the tile's own rewarded amount is only
    // what its label promises. A failed result has already returned, leaving coins and texts
    // untouched.
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + rewardedCoins);
    SoundManager::PlaySfx(soundRewarded);
    UpdateStatus();
}

ENGINE_ENUM(ShopItemUI::ITEM_TYPE, buyDart, watchVideo, buyLive);

ENGINE_CLASS(ShopItemUI, engine::Behaviour) {
    FIELD(itemType);
    FIELD(rewarded);
    FIELD(price);
    FIELD(soundRewarded);
    FIELD(priceTxt);
    FIELD(rewardedTxt);
    METHOD(UpdateStatus);
}
