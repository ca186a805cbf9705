// The stored level and power of a line live under the line's name.
#include "menu/UpgradeItemUI.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "gameflow/GlobalValue.h"
#include "localisation/Localisation.h"
#include "menu/Purchase.h"

// Shows one upgrade line from its stored level and sells the next. The level counts purchases, so
// it is also the index in itemUpgrade of the next one for sale. Start must set maxUpgrade before
// UpdateStatus, which compares the stored level with it to show a price or the "max" text. Upgrade
// stores the new power and level, then calls UpdateStatus to redraw from storage.
void UpgradeItemUI::Start() {
    maxUpgrade = static_cast<int>(itemUpgrade.size());
    if (engine::Text* text = nameTxt.Get()) text->text = Localisation::GetString(itemName, &GetObject());
    UpdateStatus();
}

void UpgradeItemUI::UpdateStatus() {
    const std::string name = Name();
    const char* sign = upgradeType == UPGRADE_ITEM_TYPE::doggeRecharge ? "-" : "+";
    // The cast drops the fraction, so a power of 2.5 reads as 2 after the sign.
    if (engine::Text* text = extraTxt.Get())
        text->text = sign + std::to_string(static_cast<int>(GlobalValue::UpgradeItemPower(name)));
    // A negative stored level counts as nothing bought, which keeps the table index below in
    // range.
    nextUpgradeLevel = std::max(GlobalValue::UpgradedItem(name), 0);
    // With three levels, a stored 2 shows the price of entry 2, the last; a stored 3 takes the
    // other branch.
    if (nextUpgradeLevel < maxUpgrade) {
        coinPrice = itemUpgrade[static_cast<size_t>(nextUpgradeLevel)].price;
        if (engine::Text* text = coinTxt.Get()) text->text = std::to_string(coinPrice);
        SetDots(nextUpgradeLevel);
    } else {
        if (engine::Text* text = coinTxt.Get()) text->text = Localisation::GetString("max", &GetObject());
        if (engine::Button* button = upgradeButton.Get()) {
            button->interactable = false;
            button->GetObject().SetActive(false);
        }
        SetDots(maxUpgrade);
    }
}

// With five dots, maxUpgrade 3 and number 2, dots 0 and 1 are lit, dot 2 is unlit and dots 3 and 4
// are disabled.
void UpgradeItemUI::SetDots(int number) {
    for (size_t i = 0; i < upgradeDots.size(); ++i) {
        engine::Image* dot = upgradeDots[i].Get();
        if (!dot) continue;
        const int index = static_cast<int>(i);
        dot->SetEnabled(index < maxUpgrade);
        dot->sprite = index < number ? dotImageOn : dotImageOff;
    }
}

void UpgradeItemUI::Upgrade() {
    const std::string name = Name();
    // Read afresh from storage, so the sale does not depend on the nextUpgradeLevel last
    // displayed.
    const int bought = std::max(GlobalValue::UpgradedItem(name), 0);
    // A line at its last level has nothing left to sell.
    if (bought >= static_cast<int>(itemUpgrade.size())) {
        engine::Log::Warning("The " + name + " upgrade is at its last level already", &GetObject());
        return;
    }
    const UpgradeValue& next = itemUpgrade[static_cast<size_t>(bought)];
    SoundManager* sound = SoundManager::Instance.Get();
    if (!menu::Buy(next.price, [&] {
            GlobalValue::UpgradeItemPower(name, next.power);
            GlobalValue::UpgradedItem(name, bought + 1);
        }, false)) {
        if (sound) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        return;
    }
    if (sound) SoundManager::PlaySfx(sound->soundUpgrade);
    UpdateStatus();
}

ENGINE_RECORD(UpgradeValue) {
    FIELD(price);
    FIELD(power);
}

ENGINE_CLASS(UpgradeItemUI, engine::Behaviour) {
    FIELD(upgradeType);
    FIELD(itemName);
    FIELD(maxUpgrade);
    FIELD(itemUpgrade);
    FIELD(upgradeDots);
    FIELD(dotImageOn);
    FIELD(dotImageOff);
    FIELD(nameTxt);
    FIELD(extraTxt);
    FIELD(coinTxt);
    FIELD(coinPrice);
    FIELD(upgradeButton);
    FIELD(nextUpgradeLevel);
    METHOD(UpdateStatus);
    METHOD(SetDots);
    METHOD(Upgrade);
    VALUE(nextUpgradeLevel);
}
