// Every pick-up kind against the ways the hero meets it: each changes exactly its own stores,
// once, and nothing at all for a hero that is not playing.
#include <gtest/gtest.h>

#include <functional>

#include "level/GodItemProp.h"
#include "level/ItemType.h"
#include "level/KeyItem.h"
#include "level/MagnetItem.h"
#include "level/ScrollItem.h"
#include "level/SpeedItem.h"
#include "game/level/PickUpWorld.h"

namespace pickup_test {
namespace {

using Place = std::function<void(engine::Object&)>;

struct Kind {
    const char* name;
    Place add;
    std::function<void(Stores&)> gives;  // applied to the stores before the touch
};

ItemType& Item(engine::Object& o, ItemType::Type type, int amount) {
    auto* item = o.AddComponent<ItemType>();
    item->itemType = type;
    item->amount = amount;
    return *item;
}

const Kind kKinds[] = {
    {"Coin", [](engine::Object& o) { Item(o, ItemType::Type::coin, 1); }, [](Stores& s) { s.coins += 1; }},
    {"BigCoin", [](engine::Object& o) { Item(o, ItemType::Type::coin, 10); }, [](Stores& s) { s.coins += 10; }},
    {"DartRefill", [](engine::Object& o) { Item(o, ItemType::Type::dart, 3); }, [](Stores& s) { s.darts += 3; }},
    {"Heart", [](engine::Object& o) { Item(o, ItemType::Type::hearth, 30); }, [](Stores& s) { s.health += 30; }},
    {"TripleDart", [](engine::Object& o) { Item(o, ItemType::Type::tripleDart, 1); }, [](Stores& s) { s.spread = 3; }},
    {"Scroll",
     [](engine::Object& o) {
         auto* scroll = o.AddComponent<ScrollItem>();
         scroll->ID = 2;
     },
     [](Stores& s) {
         s.coins += 100;
         s.lives += 10;
         s.scrolls += 1;
     }},
    {"GodOrb", [](engine::Object& o) { o.AddComponent<GodItemProp>(); }, [](Stores& s) { s.god = true; }},
    {"GodCharm", [](engine::Object& o) { o.AddComponent<GodItemProp>()->useImmediately = false; },
     [](Stores& s) { s.storedGod += 3; }},
    {"MagnetItem", [](engine::Object& o) { o.AddComponent<MagnetItem>(); }, [](Stores& s) { s.magnet = true; }},
    {"SpeedBoots", [](engine::Object& o) { o.AddComponent<SpeedItem>(); }, [](Stores& s) { s.speed = 1.5f; }},
    {"Key", [](engine::Object& o) { o.AddComponent<KeyItem>(); }, [](Stores& s) { s.key = true; }},
};

enum class Meeting { FirstTouch, SecondTouch, TwoStepsInOneFrame, GodMode, DeadHero };

struct Case {
    Kind kind;
    Meeting meeting;
};

std::string Name(const testing::TestParamInfo<Case>& info) {
    static const char* meetings[] = {"FirstTouch", "SecondTouch", "TwoStepsInOneFrame", "GodMode", "DeadHero"};
    return std::string(info.param.kind.name) + "_" + meetings[static_cast<int>(info.param.meeting)];
}

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const Kind& k : kKinds)
        for (Meeting m : {Meeting::FirstTouch, Meeting::SecondTouch, Meeting::TwoStepsInOneFrame, Meeting::GodMode,
                          Meeting::DeadHero})
            out.push_back({k, m});
    return out;
}

class PickUps : public PickUpWorld, public testing::WithParamInterface<Case> {};

// The hero carries two colliders that both overlap the item, so every meeting also covers a
// touch by two colliders in one step.
TEST_P(PickUps, ChangeTheirOwnStoresOnce) {
    Build();
    const Case& c = GetParam();
    if (c.meeting == Meeting::GodMode) hero->GodMode = true;
    if (c.meeting == Meeting::DeadHero) hero->Kill();
    Stores expected = Now();
    if (c.meeting != Meeting::DeadHero) c.kind.gives(expected);

    engine::Object* item = Placed(c.kind.name, {0, 0});
    c.kind.add(*item);
    Frames(1);  // the item starts
    if (c.meeting == Meeting::TwoStepsInOneFrame) {
        world.Step(0.06f);  // three physics steps before the item is removed
    } else {
        Frames(3);
    }
    if (c.meeting == Meeting::SecondTouch) {
        hero->GetTransform().SetPosition({5, 0, 0});
        Frames(3);
        hero->GetTransform().SetPosition({0, 0, 0});
        Frames(3);
    }
    EXPECT_EQ(Now(), expected);
    EXPECT_EQ(CountNamed(c.kind.name), c.meeting == Meeting::DeadHero ? 1 : 0) << "taken items are removed";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PickUps, testing::ValuesIn(AllCases()), Name);

// What a pick-up writes is in the store by the time the step returns: nothing waits for a save.
TEST_F(PickUpWorld, ScrollAndCoinsAreInTheStoreTheStepTheyAreTaken) {
    Build();
    const int before = GlobalValue::SavedCoins();
    Item(*Placed("Coin", {0, 0}), ItemType::Type::coin, 5);
    engine::Object* scroll = Placed("Scroll", {0, 0});
    scroll->AddComponent<ScrollItem>()->ID = 3;
    Frames(3);
    EXPECT_EQ(engine::Prefs::GetInt("Coins", 0), before + 105);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(1, 3));
    EXPECT_EQ(hud->calls, std::vector<std::string>{"3 collected"});
}

}  // namespace
}  // namespace pickup_test
