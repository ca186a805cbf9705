// Prices come from the defaults object when there is one.
#include "menu/MainMenuShopItems.h"

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "menu/Purchase.h"

namespace {

// Sells four consumables, one unit a call. Awake takes the prices from the defaults before Start
// prints them, and Update rewrites the remaining counts. Each buy method hands its price and a
// callback that adds the unit to menu::Buy, and the bought sound plays only when that returns
// true. Unlimited darts change two things together: the count reads MAX and BuyBullet stops before
// any purchase.
bool UnlimitedDarts() {
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    return defaults && defaults->defaultBulletMax;
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

void MainMenuShopItems::Awake() {
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    // Without a defaults object the prices keep their field values and the button keeps the state
    // it has in the scene.
    if (!defaults) return;
    livePrice = defaults->livePrice;
    bulletPrice = defaults->bulletPrice;
    powerBulletPrice = defaults->powerBulletPrice;
    godPrice = defaults->godPrice;
    if (engine::Object* button = normalBtn.Get()) button->SetActive(!defaults->defaultBulletMax);
}

void MainMenuShopItems::Start() {
    // Prices are printed once, so a price changed after Start would be charged but not shown.
    Write(livePriceTxt, std::to_string(livePrice));
    Write(bulletPriceTxt, std::to_string(bulletPrice));
    Write(powerBulletPriceTxt, std::to_string(powerBulletPrice));
    Write(godPriceTxt, std::to_string(godPrice));
}

void MainMenuShopItems::Update() {
    // The counts are read again every frame, so a purchase shows up without the buy methods having
    // to touch the texts.
    Write(bulletTxt, UnlimitedDarts() ? std::string("MAX") : "Remain: " + std::to_string(GlobalValue::Bullets()));
    Write(powerBulletTxt, "Remain: " + std::to_string(GlobalValue::powerBullet()));
    Write(godItemTxt, "Remain: " + std::to_string(GlobalValue::storeGod()));
}

void MainMenuShopItems::Bought() { SoundManager::PlaySfx(boughtSound, boughtSoundVolume); }

void MainMenuShopItems::BuyLive() {
    // The call without an argument reads the stored lives and the one with an argument writes
    // them, so 3 lives become 4.
    if (menu::Buy(livePrice, [] { GlobalValue::SaveLives(GlobalValue::SaveLives() + 1); })) Bought();
}

void MainMenuShopItems::BuyBullet() {
    // With unlimited darts there is nothing to buy: no coins are taken.
    if (UnlimitedDarts()) {
        engine::Log::Info("No Limit Bullet");
        return;
    }
    if (menu::Buy(bulletPrice, [] { GlobalValue::Bullets(GlobalValue::Bullets() + 1); })) Bought();
}

void MainMenuShopItems::BuyPowerBullet() {
    if (menu::Buy(powerBulletPrice, [] { GlobalValue::powerBullet(GlobalValue::powerBullet() + 1); })) Bought();
}

void MainMenuShopItems::BuyGodItem() {
    if (menu::Buy(godPrice, [] { GlobalValue::storeGod(GlobalValue::storeGod() + 1); })) Bought();
}

ENGINE_CLASS(MainMenuShopItems, engine::Behaviour) {
    FIELD(livePrice);
    FIELD(bulletPrice);
    FIELD(powerBulletPrice);
    FIELD(godPrice);
    FIELD(boughtSound);
    FIELD(boughtSoundVolume);
    FIELD(livePriceTxt);
    FIELD(bulletPriceTxt);
    FIELD(powerBulletPriceTxt);
    FIELD(godPriceTxt);
    FIELD(livesTxt);
    FIELD(bulletTxt);
    FIELD(powerBulletTxt);
    FIELD(godItemTxt);
    FIELD(normalBtn);
    METHOD(BuyLive);
    METHOD(BuyBullet);
    METHOD(BuyPowerBullet);
    METHOD(BuyGodItem);
}
