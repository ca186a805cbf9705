// The character holder: one per run, it picks the stored hero and hands it to the gameplay scene;
// the command line's --hero stores a pick before the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "player/Player.h"
#include "ui/CharacterHolder.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

// The preference store is shared by the whole process, so it is reset both before and after each
// test. Otherwise a pick stored by one test would decide the hero in the next.
class CharacterHolderTest : public testing::Test {
protected:
    CharacterHolderTest() {
        engine::Prefs::SetStore(nullptr);
        // The identity on the Player component is what a stored pick is matched against. The names
        // follow the same numbers, so a test can tell from the name which template was picked.
        for (int id = 1; id <= 3; ++id) {
            engine::Object* hero = world.CreateTemplate("Hero " + std::to_string(id));
            hero->AddComponent<Player>()->ID = id;
            heroes.push_back(hero);
        }
    }
    ~CharacterHolderTest() override { engine::Prefs::SetStore(nullptr); }

    // A holder whose Characters are set before it wakes, as the menu scene makes it.
    CharacterHolder* MakeHolder() {
        engine::Object* o = world.CreateObject("CharacterHolder");
        // The holder chooses its hero as it wakes. Adding it to an inactive object holds that back
        // until Characters is filled; on an active object it would search an empty list.
        o->SetActive(false);
        auto* holder = o->AddComponent<CharacterHolder>();
        for (engine::Object* hero : heroes) holder->Characters.emplace_back(hero);
        o->SetActive(true);
        return holder;
    }

    engine::World world;
    std::vector<engine::Object*> heroes;
};

TEST_F(CharacterHolderTest, PicksTheHeroWhoseIdentityIsStored) {
    struct Case {
        int stored;  // 0: nothing stored
        const char* picked;
    };
    // A stored 2 picks the template whose ID is 2. A stored 7 matches none of the IDs 1 to 3 and
    // leaves the pick empty, just as an empty store does; there is no fallback to the first hero.
    const Case cases[] = {{0, nullptr}, {1, "Hero 1"}, {2, "Hero 2"}, {3, "Hero 3"}, {7, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetStore(nullptr);
        // Zero skips the call, so that case runs with no key written at all rather than with a
        // stored zero.
        if (c.stored) CharacterHolder::StorePick(c.stored);
        engine::World run;  // a run of its own: one holder per run
        // The list still points to templates of the fixture's world, or of the previous run, which
        // is already destroyed. It is refilled from this run before the holder reads it.
        heroes.clear();
        for (int id = 1; id <= 3; ++id) {
            engine::Object* hero = run.CreateTemplate("Hero " + std::to_string(id));
            hero->AddComponent<Player>()->ID = id;
            heroes.push_back(hero);
        }
        // The same steps as MakeHolder, repeated here because that helper creates its object in
        // the fixture's world and not in this run.
        engine::Object* o = run.CreateObject("CharacterHolder");
        o->SetActive(false);
        auto* holder = o->AddComponent<CharacterHolder>();
        for (engine::Object* hero : heroes) holder->Characters.emplace_back(hero);
        o->SetActive(true);
        if (c.picked) {
            ASSERT_TRUE(holder->CharacterPicked);
            EXPECT_EQ(holder->CharacterPicked->Name(), c.picked);
        } else {
            EXPECT_FALSE(holder->CharacterPicked);
        }
    }
}

TEST_F(CharacterHolderTest, StoringAPickKeepsTheMenusPickedIdToo) {
    CharacterHolder::StorePick(3);
    // The defaults given here, 1 and 0, both differ from 3, so a key that was not written fails
    // the check instead of passing through its default.
    EXPECT_EQ(engine::Prefs::GetInt(GlobalValue::ChoosenCharacterID, 1), 3);
    EXPECT_EQ(engine::Prefs::GetInt(GlobalValue::ChoosenCharacterInstanceID, 0), 3);
}

TEST_F(CharacterHolderTest, PickingAgainFollowsTheStore) {
    CharacterHolder* holder = MakeHolder();
    EXPECT_FALSE(holder->CharacterPicked);
    CharacterHolder::StorePick(2);
    // The pick is made again by a call by name on the same, already awake holder. Storing a pick
    // does not by itself change CharacterPicked on a living holder.
    holder->SendToSelf("GetPickedCharacter");
    ASSERT_TRUE(holder->CharacterPicked);
    EXPECT_EQ(holder->CharacterPicked->Name(), "Hero 2");
}

// MainMenu is loaded twice with Playing between. The first holder has to survive both changes of
// scene, and the one built by the second menu load has to give way to it.
TEST_F(CharacterHolderTest, OneHolderLivesThroughSceneLoadsAndLaterOnesRemoveThemselves) {
    world.Scenes().SetBuildList({"MainMenu", "Playing"});
    // The builder runs on each load of the menu, so the second load really does create a rival
    // holder.
    world.Scenes().SetBuilder("MainMenu", [this](engine::World&) { MakeHolder(); });
    world.Scenes().SetBuilder("Playing", [](engine::World&) {});
    CharacterHolder::StorePick(2);
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    world.Step(kFrame);
    // A Ref tests false once its object is destroyed, so the later checks can ask whether this
    // holder is still alive without touching a dangling pointer.
    engine::Ref<CharacterHolder> first = CharacterHolder::Instance;
    ASSERT_TRUE(first);
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    world.Step(kFrame);
    ASSERT_TRUE(first) << "the holder keeps itself across scene loads";
    ASSERT_TRUE(world.Scenes().LoadNow("MainMenu"));
    // The later holder gets one step to remove itself before the holders are counted.
    world.Step(kFrame);
    EXPECT_EQ(world.FindObjectsOfType<CharacterHolder>().size(), 1u);
    EXPECT_TRUE(CharacterHolder::Instance == first.Get());
    EXPECT_EQ(first->CharacterPicked->Name(), "Hero 2");
}

TEST_F(CharacterHolderTest, TheGameplaySceneSwapsThePickedHeroForItsPlaceholder) {
    CharacterHolder::StorePick(3);
    MakeHolder();
    // The placeholder marks where the hero is to stand. Its Player is given no ID here, so the 3
    // read back below can only come from the picked template.
    engine::Object* placeholder = world.CreateObject("Player");
    placeholder->AddComponent<Player>();
    placeholder->GetTransform().SetPosition({0, 0.7f, 0});
    auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
    world.Step(kFrame);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_EQ(game->Player()->CharacterID(), 3);
    EXPECT_EQ(game->Player()->GetTransform().Position(), (engine::Vec3{0, 0.7f, 0}));
    // A count of one shows that the placeholder is gone and that the hero was created once.
    EXPECT_EQ(world.FindObjectsOfType<Player>().size(), 1u);
}

// --hero N on the command line, taken out before the engine reads the rest.
TEST(CharacterHolderOption, TakesAGoodHeroNumberOutOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> hero;
        std::vector<std::string> rest;
    };
    // On success the option and its value both leave the argument list and the other arguments
    // keep their order. With "--hero 1 --hero 3" both pairs are removed and the last one, 3, wins.
    // Without the option the result is empty, which is not an error.
    const Case cases[] = {
        {{"--level", "1", "--hero", "2", "--headless"}, 2, {"--level", "1", "--headless"}},
        {{"--hero", "3"}, 3, {}},
        {{"--hero", "1", "--hero", "3"}, 3, {}},
        {{"--level", "2"}, std::nullopt, {"--level", "2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        std::string error;
        EXPECT_EQ(CharacterHolder::TakeHeroOption(args, error), c.hero);
        EXPECT_EQ(error, "");
        EXPECT_EQ(args, c.rest);
    }
}

TEST(CharacterHolderOption, RefusesABadHeroNumberWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The whole word must be a number from 1 to 3, so "2x" is refused although it starts with a
    // valid digit. The word after --hero is taken as its value even if it looks like another
    // option, hence "got '--level'". With no word after it, the message has no "got" part.
    const Case cases[] = {
        {{"--hero"}, "--hero needs a hero number from 1 to 3"},
        {{"--hero", "0"}, "--hero needs a hero number from 1 to 3, got '0'"},
        {{"--hero", "4"}, "--hero needs a hero number from 1 to 3, got '4'"},
        {{"--hero", "two"}, "--hero needs a hero number from 1 to 3, got 'two'"},
        {{"--hero", "2x"}, "--hero needs a hero number from 1 to 3, got '2x'"},
        {{"--hero", "--level", "1"}, "--hero needs a hero number from 1 to 3, got '--level'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        std::string error;
        // An absent option also returns nullopt, so a caller has to look at the error text to tell
        // a refusal from no choice.
        EXPECT_EQ(CharacterHolder::TakeHeroOption(args, error), std::nullopt) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
