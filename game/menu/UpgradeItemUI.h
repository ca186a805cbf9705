// One upgrade line of the shop: a table of levels bought one after the other, with dots.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/UpgradeItemType.h"

/// One level of an upgrade line.
struct UpgradeValue {
    int price = 100;
    /// The line's power once this level is bought (absolute, not added).
    float power = 1;
};

class UpgradeItemUI : public engine::Behaviour {
public:
    UPGRADE_ITEM_TYPE upgradeType = UPGRADE_ITEM_TYPE::sword;
    std::string itemName = "ITEM NAME";
    /// Set from itemUpgrade when it starts.
    int maxUpgrade = 0;
    std::vector<UpgradeValue> itemUpgrade;
    std::vector<engine::Ref<engine::Image>> upgradeDots;
    engine::Asset<engine::Sprite> dotImageOn;
    engine::Asset<engine::Sprite> dotImageOff;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> extraTxt;
    engine::Ref<engine::Text> coinTxt;
    int coinPrice = 1;
    engine::Ref<engine::Button> upgradeButton;
    int nextUpgradeLevel = 0;

    void UpdateStatus();
    void SetDots(int number);
    /// Buys the next level.
    void Upgrade();

protected:
    void Start() override;

private:
    std::string Name() const { return std::string(UpgradeItemName(upgradeType)); }
};
