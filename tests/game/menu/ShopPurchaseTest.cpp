// Shop purchases: consumables, upgrade lines and character cards, each with its refusal; a
// purchase saved as one change even when the process is killed in the middle of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "menu/MainMenuShopItems.h"
#include "menu/MainMenu_ChracterChoose.h"
#include "menu/UpgradeItemUI.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"
#include "ui/NotEnoughCoins.h"

namespace {

// Runs shop purchases against small hand-built objects and checks coins, stock and the popup after
// each attempt. The fixture supplies the popup and a shop, and derived fixtures add an upgrade
// line or a character card. Each test sets the coins, calls the purchase method and reads the
// saved values back. The last group repeats a purchase in a child process that is killed between
// writes, then reads the database from the parent.
class Shop : public testing_support::SceneTest {
protected:
    Shop() {
        // The popup is built with its panel before the shop, so a refused purchase has something
        // to show.
        engine::Object* popup = world.CreateObject("NotEnoughCoins");
        notEnough = popup->AddComponent<NotEnoughCoins>();
        notEnough->Panel = world.CreateObject("Panel", &popup->GetTransform());
        shop = world.CreateObject("Shop")->AddComponent<MainMenuShopItems>();
        Frames(1);
    }
    bool PopupShown() const { return notEnough->Panel->ActiveSelf(); }

    NotEnoughCoins* notEnough = nullptr;
    MainMenuShopItems* shop = nullptr;
};

// Both functions are plain pointers, so the lambdas in the table must not capture anything; that
// is why `buy` receives the shop as an argument.
struct ConsumableCase {
    const char* name;
    void (*buy)(MainMenuShopItems&);
    int (*count)();
    int price;
};

std::ostream& operator<<(std::ostream& out, const ConsumableCase& c) { return out << c.name; }

class Consumables : public Shop, public testing::WithParamInterface<ConsumableCase> {};

TEST_P(Consumables, EnoughCoinsBuyOneUnitOneCoinShortChangesNothingAndShowsThePopup) {
    const ConsumableCase& c = GetParam();
    // Gives the darts a known stock. The other counters are taken as they stand, which is why the
    // checks compare with `before`.
    GlobalValue::Bullets(2);
    const int before = c.count();

    // For a life at 10 coins this leaves 9, the largest amount that must still be refused.
    GlobalValue::SavedCoins(c.price - 1);
    c.buy(*shop);
    EXPECT_EQ(GlobalValue::SavedCoins(), c.price - 1);
    EXPECT_EQ(c.count(), before);
    EXPECT_TRUE(PopupShown());
    // Closed again, so the last check can tell that the successful purchase did not open it.
    notEnough->Close();

    GlobalValue::SavedCoins(c.price);  // exactly the price
    c.buy(*shop);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(c.count(), before + 1);
    EXPECT_FALSE(PopupShown());
}

// The fixture sets no prices, so these numbers must agree with the shop's own; changing a price
// there means changing it here.
INSTANTIATE_TEST_SUITE_P(
    ShopItems, Consumables,
    testing::Values(ConsumableCase{"Life", [](MainMenuShopItems& s) { s.BuyLive(); }, [] { return GlobalValue::SaveLives(); }, 10},
                    ConsumableCase{"Dart", [](MainMenuShopItems& s) { s.BuyBullet(); }, [] { return GlobalValue::Bullets(); }, 20},
                    ConsumableCase{"PowerDart", [](MainMenuShopItems& s) { s.BuyPowerBullet(); },
                                   [] { return GlobalValue::powerBullet(); }, 30},
                    ConsumableCase{"GodItem", [](MainMenuShopItems& s) { s.BuyGodItem(); }, [] { return GlobalValue::storeGod(); }, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, WithUnlimitedDartsTheDartButtonIsHiddenAndAPressTakesNoCoins) {
    engine::Object* object = world.CreateObject("DefaultValue");
    // Inactive until the flag is set, so the unlimited setting is already in place when the object
    // wakes.
    object->SetActive(false);
    object->AddComponent<DefaultValue>()->defaultBulletMax = true;
    object->SetActive(true);
    // A second shop is needed because the fixture's own one started before DefaultValue existed.
    engine::Object* shopObject = world.CreateObject("Shop");
    shopObject->SetActive(false);
    auto* unlimited = shopObject->AddComponent<MainMenuShopItems>();
    unlimited->normalBtn = world.CreateObject("DartButton");
    shopObject->SetActive(true);
    // No frame has run since the activation, so the button must be hidden as part of it.
    EXPECT_FALSE(unlimited->normalBtn->ActiveSelf());
    GlobalValue::SavedCoins(100);
    unlimited->BuyBullet();
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
}

class Upgrades : public Shop {
protected:
    // Builds a line with three levels and all its widgets, then runs one frame so that it starts
    // with its fields filled in.
    UpgradeItemUI* Line(UPGRADE_ITEM_TYPE type) {
        engine::Object* object = world.CreateObject("Upgrade");
        auto* line = object->AddComponent<UpgradeItemUI>();
        line->upgradeType = type;
        // Each entry is a price and the power stored after buying it: 100 coins for power 1, 200
        // for power 2, 400 for power 4.
        line->itemUpgrade = {{100, 1}, {200, 2}, {400, 4}};
        line->dotImageOn = engine::Asset<engine::Sprite>("on");
        line->dotImageOff = engine::Asset<engine::Sprite>("off");
        // Four dots for three levels, so one dot is left over to show what happens past the end of
        // the table.
        for (int i = 0; i < 4; ++i)
            line->upgradeDots.emplace_back(world.CreateObject("Dot", &object->GetTransform())->AddComponent<engine::Image>());
        line->extraTxt = world.CreateObject("Extra", &object->GetTransform())->AddComponent<engine::Text>();
        line->coinTxt = world.CreateObject("Price", &object->GetTransform())->AddComponent<engine::Text>();
        line->upgradeButton = world.CreateObject("Buy", &object->GetTransform())->AddComponent<engine::Button>();
        Frames(1);
        return line;
    }
};

TEST_F(Upgrades, EachLevelStoresItsOwnPowerAndTheLastLevelRemovesTheButton) {
    UpgradeItemUI* line = Line(UPGRADE_ITEM_TYPE::sword);
    GlobalValue::SavedCoins(1000);
    line->Upgrade();
    line->Upgrade();
    // 1000 - 100 - 200 = 700. The stored power is 2, the second entry's own value, not the sum of
    // 1 and 2.
    EXPECT_EQ(GlobalValue::SavedCoins(), 700);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("sword"), 2);
    EXPECT_EQ(GlobalValue::UpgradedItem("sword"), 2);
    // After two levels the line offers the third one's price but still shows the power already
    // owned.
    EXPECT_EQ(line->coinTxt->text, "400");
    EXPECT_EQ(line->extraTxt->text, "+2");
    int on = 0;
    // A dot counts as lit only when it has the "on" picture and is enabled, so a disabled leftover
    // is not counted.
    for (const auto& dot : line->upgradeDots) on += dot->sprite.path == "on" && dot->Enabled() ? 1 : 0;
    EXPECT_EQ(on, 2);
    EXPECT_FALSE(line->upgradeDots[3]->Enabled()) << "a dot past the table is off";
    line->Upgrade();
    // The third level costs 400, which leaves 300, and no further entry remains to be sold.
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("sword"), 4);
    EXPECT_FALSE(line->upgradeButton->GetObject().ActiveSelf());
    EXPECT_FALSE(line->upgradeButton->interactable);
}

TEST_F(Upgrades, AtTheLastLevelAnotherPurchaseTakesNothing) {
    UpgradeItemUI* line = Line(UPGRADE_ITEM_TYPE::dart);
    // Level 3 equals the length of the table. The values are saved behind the line's back, so
    // UpdateStatus is needed to make it read them.
    GlobalValue::UpgradedItem("dart", 3);
    GlobalValue::UpgradeItemPower("dart", 4);
    line->UpdateStatus();
    GlobalValue::SavedCoins(1000);
    line->Upgrade();  // the button is gone, but a call by name still arrives
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000);
    EXPECT_EQ(GlobalValue::UpgradedItem("dart"), 3);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("dart"), 4);
}

TEST_F(Upgrades, OneCoinShortChangesNothingAndTheDodgeLineShowsAMinus) {
    UpgradeItemUI* line = Line(UPGRADE_ITEM_TYPE::doggeRecharge);
    // The first level costs 100, so 99 is one coin short.
    GlobalValue::SavedCoins(99);
    line->Upgrade();
    EXPECT_EQ(GlobalValue::SavedCoins(), 99);
    EXPECT_EQ(GlobalValue::UpgradedItem("doggeRecharge"), 0);
    // This upgrade type puts a minus before its power where the sword line has a plus; with
    // nothing bought the power is 0.
    EXPECT_EQ(line->extraTxt->text, "-0");
    EXPECT_EQ(line->coinTxt->text, "100");
}

class Characters : public Shop {
protected:
    // Fields are set before the frame runs, so the card starts with its own ID and price. `owned`
    // stands for a character unlocked from the beginning.
    MainMenu_ChracterChoose* Card(int id, int price, bool owned) {
        engine::Object* object = world.CreateObject("Card");
        auto* card = object->AddComponent<MainMenu_ChracterChoose>();
        card->characterID = id;
        card->price = price;
        card->unlockDefault = owned;
        card->UnlockButton = world.CreateObject("Unlock", &object->GetTransform());
        card->state = world.CreateObject("State", &object->GetTransform())->AddComponent<engine::Text>();
        Frames(1);
        return card;
    }
};

TEST_F(Characters, ALockedCardPickedWithEnoughCoinsIsUnlockedFirstAndPickedOnTheSecondPress) {
    MainMenu_ChracterChoose* card = Card(2, 200, false);
    GlobalValue::SavedCoins(250);
    // The first press only buys: 250 - 200 leaves 50, and ownership is saved under "Character"
    // followed by the ID.
    card->Pick();
    EXPECT_TRUE(card->isUnlock);
    EXPECT_EQ(GlobalValue::SavedCoins(), 50);
    EXPECT_EQ(engine::Prefs::GetInt("Character2", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt(GlobalValue::ChoosenCharacterID, 1), 1) << "unlocked, not picked";
    EXPECT_FALSE(card->UnlockButton->ActiveSelf());
    // Now that it is owned, the same call picks the character and costs nothing more.
    card->Pick();
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt(GlobalValue::ChoosenCharacterID, 1), 2);
    EXPECT_EQ(card->state->text, "Picked");
    EXPECT_EQ(GlobalValue::SavedCoins(), 50);
}

TEST_F(Characters, AnOwnedCharacterIsNeverSoldAgainAndOneCoinShortShowsThePopup) {
    MainMenu_ChracterChoose* owned = Card(3, 300, false);
    // Saved between the two cards, so the second one starts with the character already owned while
    // the first started with it locked.
    engine::Prefs::SetInt("Character3", 1);
    MainMenu_ChracterChoose* again = Card(3, 300, false);
    GlobalValue::SavedCoins(1000);
    // There are coins enough for the price of 300, so only the ownership check can stop the sale.
    again->Unlock();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000);
    EXPECT_TRUE(again->isUnlock);
    (void)owned;

    MainMenu_ChracterChoose* locked = Card(2, 200, false);
    GlobalValue::SavedCoins(199);
    locked->Unlock();
    EXPECT_FALSE(locked->isUnlock);
    EXPECT_EQ(GlobalValue::SavedCoins(), 199);
    EXPECT_EQ(engine::Prefs::GetInt("Character2", 0), 0);
    EXPECT_TRUE(PopupShown());
}

// Forwards to a store on disk and kills the process right after write number `killAt`.
class KillingStore : public engine::PreferenceStore {
public:
    // Takes over the inner store. Writes are counted from 1, so a killAt of 0 is never reached.
    KillingStore(std::unique_ptr<engine::PreferenceStore> inner, int killAt) : inner(std::move(inner)), killAt(killAt) {}
    void DeleteAll() override { inner->DeleteAll(); }
    // Batches pass straight through, so the inner store groups the writes just as it would without
    // this wrapper.
    void BeginBatch() override { inner->BeginBatch(); }
    void EndBatch() override { inner->EndBatch(); }

protected:
    // The inner store offers only typed getters with a fallback, so each type is asked twice with
    // different fallbacks. A stored 100 comes back as 100 both times, while a missing key gives
    // INT_MIN and INT_MAX. Equal answers therefore mean a real value, and if no type agrees the
    // key counts as absent.
    std::optional<engine::PreferenceValue> Read(std::string_view key) const override {
        if (int a = inner->GetInt(key, INT_MIN), b = inner->GetInt(key, INT_MAX); a == b) return a;
        if (float a = inner->GetFloat(key, -INFINITY), b = inner->GetFloat(key, INFINITY); a == b) return a;
        if (std::string a = inner->GetString(key, "\x01"), b = inner->GetString(key, "\x02"); a == b) return a;
        return std::nullopt;
    }
    void Write(std::string_view key, const engine::PreferenceValue& value) override {
        if (const int* i = std::get_if<int>(&value)) inner->SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) inner->SetFloat(key, *f);
        else inner->SetString(key, std::get<std::string>(value));
        // The kill comes after the inner write but before the caller can go on to end the batch.
        // SIGKILL cannot be caught, so no destructor or cleanup runs in the process.
        if (++writes == killAt) raise(SIGKILL);
    }

private:
    std::unique_ptr<engine::PreferenceStore> inner;
    int killAt;
    int writes = 0;
};

// The coins and lives are those expected on disk afterwards, starting from 100 and 3.
struct KillCase {
    const char* name;
    int killAt;  // 0: never
    int coins;
    int lives;
};

std::ostream& operator<<(std::ostream& out, const KillCase& c) { return out << c.name; }

class KilledPurchase : public Shop, public testing::WithParamInterface<KillCase> {};

TEST_P(KilledPurchase, LeavesTheOldStateOrTheNewNeverCoinsSpentWithoutTheItem) {
    testing_support::TempDir folder;
    const auto file = folder.Path() / "prefs.db";
    {
        // The block closes this store before the fork, because an open SQLite connection must not
        // be carried into a child process.
        auto store = engine::SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt(GlobalValue::Coins, 100);
        store->SetInt("SaveLives", 3);
    }
    // The child gets its own copy of the fixture, so it can use `shop` without touching the
    // parent's objects.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened inside the child, which gives it a connection of its own to the shared file.
        engine::Prefs::SetStore(std::make_unique<KillingStore>(engine::SqlitePreferenceStore::Open(file), GetParam().killAt));
        shop->BuyLive();  // writes the coins, then the lives
        // Releases the store before leaving, since _exit runs no destructors that would do it.
        engine::Prefs::SetStore(nullptr);
        // Leaves at once, so the child does not go on to run the test framework's remaining work
        // as a second copy.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the kill really happened where one was asked for; otherwise the checks below
    // could pass for the wrong reason.
    EXPECT_EQ(GetParam().killAt > 0, WIFSIGNALED(status)) << "status " << status;
    // A fresh connection reads what reached the disk. The fallback of -1 would reveal a value that
    // was lost altogether.
    auto store = engine::SqlitePreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(GlobalValue::Coins, -1), GetParam().coins);
    EXPECT_EQ(store->GetInt("SaveLives", -1), GetParam().lives);
}

// A life costs 10, so a finished purchase leaves 90 coins and 4 lives. A kill after the second
// write still leaves 100 and 3, because the batch had not been ended and neither write counts.
INSTANTIATE_TEST_SUITE_P(Cases, KilledPurchase,
                         testing::Values(KillCase{"AfterTheCoins", 1, 100, 3}, KillCase{"AfterTheLife", 2, 100, 3},
                                         KillCase{"NotKilled", 0, 90, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
