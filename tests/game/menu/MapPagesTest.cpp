// The paged level map over a campaign of thirty levels: the page it opens on, each button's
// state and scroll marks, the page turns and the world tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameflow/GlobalValue.h"
#include "menu/MainMenu_Level.h"
#include "menu/MainMenu_World.h"
#include "menu/MapControllerUI.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"

namespace {

// Builds a level map from bare objects over a temporary folder of thirty placeholder level files,
// then checks what the map makes of the saved progress. Open saves the highest level first, wires
// up the canvas, templates and buttons around an inactive map, and only then activates it. The
// tests turn pages through the map's own methods and look buttons up by level number with Button.
// A page has to be shown once before the state of its buttons is checked, so tests that look at
// every level call ShowEveryPage first.
constexpr int kLevels = 30;

class MapPages : public testing_support::SceneTest {
protected:
    // An empty JSON object is enough for each level, because no test here starts one; what matters
    // is whether the file exists. The files are written before any map is opened.
    MapPages() {
        for (int level = 1; level <= kLevels; ++level)
            folder.Write("LevelMap/Final Level/Level Map " + std::to_string(level) + ".json", "{}");
        // Level names such as "LevelMap/Final Level/Level Map 14" are now looked up in the
        // temporary folder, so the shipped levels have no influence on the results.
        engine::Resources::SetRoot(folder.Path());
    }

    // A level button template: a text, the three state images and a group of three marks.
    engine::Object* LevelButtonTemplate() {
        engine::Object* button = world.CreateTemplate("LevelButton");
        button->AddComponent<engine::RectTransform>();
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        auto* level = button->AddComponent<MainMenu_Level>();
        // Set on the template on purpose: the map has to clear it on every button but level 1's,
        // which the parameterised test checks.
        level->loadSceneManual = true;
        auto child = [&](const char* name) {
            engine::Object* o = world.CreateObject(name, &button->GetTransform());
            o->AddComponent<engine::RectTransform>();
            return o;
        };
        level->TextLevel = child("Text")->AddComponent<engine::Text>();
        level->imgLock = child("Lock");
        level->imgOpen = child("Open");
        level->imgPass = child("Pass");
        // The three marks hang under one group, so a level without scrolls or a locked level can
        // hide them all by switching off the group alone.
        engine::Object* group = child("Stars");
        level->StarGroup = group;
        level->Star1 = world.CreateObject("Star1", &group->GetTransform());
        level->Star2 = world.CreateObject("Star2", &group->GetTransform());
        level->Star3 = world.CreateObject("Star3", &group->GetTransform());
        return button;
    }

    // Saves the progress, builds the whole map and leaves `map` pointing at it. A second call in
    // one test builds another canvas beside the first, so the caller destroys the old one before
    // that.
    void Open(int highest) {
        GlobalValue::LevelHighest(highest);
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* mapObject = world.CreateObject("Map", &canvas->GetTransform());
        // Kept inactive while the references are filled in, so the map does not start up with
        // empty templates and roots.
        mapObject->SetActive(false);
        map = mapObject->AddComponent<MapControllerUI>();
        engine::Object* strip = world.CreateObject("Strip", &mapObject->GetTransform());
        map->BlockLevel = strip->AddComponent<engine::RectTransform>();
        map->levelButton = LevelButtonTemplate();
        engine::Object* dot = world.CreateTemplate("Dot");
        dot->AddComponent<engine::RectTransform>();
        dot->AddComponent<engine::Image>();
        map->dotTemplate = dot;
        map->dotsRoot = world.CreateObject("Dots", &mapObject->GetTransform());
        engine::Object* tab = world.CreateTemplate("World");
        tab->AddComponent<engine::RectTransform>();
        tab->AddComponent<engine::Image>();
        tab->AddComponent<engine::Button>();
        tab->AddComponent<MainMenu_World>()->Locked = world.CreateObject("Lock", &tab->GetTransform());
        map->worldTemplate = tab;
        map->worldsRoot = world.CreateObject("Worlds", &mapObject->GetTransform());
        auto* next = world.CreateObject("Next", &mapObject->GetTransform())->AddComponent<engine::Button>();
        auto* pre = world.CreateObject("Pre", &mapObject->GetTransform())->AddComponent<engine::Button>();
        map->btnNext = next;
        map->btnPre = pre;
        mapObject->SetActive(true);
        Frames(1);
    }

    // A page's buttons read the progress when their page is first shown.
    void ShowEveryPage() {
        // SetCurrentWorld counts pages from 1 while currentPos counts from 0. The loop leaves the
        // map on its last page, so checks of the page it opened on must come before this call.
        for (int page = 1; page <= map->howManyBlocks; ++page) {
            map->SetCurrentWorld(page);
            Frames(1);
        }
    }

    // Searches everything below the strip, buttons on hidden pages included, and returns null when
    // no button carries the level number.
    MainMenu_Level* Button(int level) {
        for (engine::Transform* t : map->BlockLevel->GetObject().GetTransform().Descendants())
            if (auto* button = t->GetObject().GetComponent<MainMenu_Level>(); button && button->levelNumber == level)
                return button;
        return nullptr;
    }

    // Reads the object's own flag, not its parents'. Buttons on a page that is not showing are
    // inactive in the hierarchy, yet their lock, open and pass images can still be checked. An
    // empty reference counts as down.
    static bool Up(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }

    testing_support::TempDir folder;
    // Null until Open runs, and owned by the world, not by the fixture.
    MapControllerUI* map = nullptr;
};

struct PageCase {
    int highest;
    int page;  // 1-based, the page the map opens on
    friend std::ostream& operator<<(std::ostream& out, const PageCase& c) { return out << "highest " << c.highest; }
};

class MapOpens : public MapPages, public testing::WithParamInterface<PageCase> {};

TEST_P(MapOpens, OnThePageOfTheHighestLevelWithEachButtonLockedNextOrPassed) {
    // A highest level of 31 lies one past the campaign: all thirty levels are then passed, none is
    // next, and the map stays on page 3.
    const int highest = GetParam().highest;
    Open(highest);
    EXPECT_EQ(map->howManyBlocks, 3);
    EXPECT_EQ(map->currentPos, GetParam().page - 1);
    // Each page is 720 wide and the strip moves left, so page 1 sits at 0, page 2 at -720 and page
    // 3 at -1440.
    EXPECT_FLOAT_EQ(map->BlockLevel->anchoredPosition.x, -720.0f * static_cast<float>(GetParam().page - 1));
    // Exactly one page is active at a time, the one currentPos points at.
    for (int page = 0; page < map->howManyBlocks; ++page)
        EXPECT_EQ(map->Background[static_cast<size_t>(page)]->ActiveSelf(), page == map->currentPos) << "page " << page;
    for (int dot = 0; dot < map->howManyBlocks; ++dot)
        EXPECT_FLOAT_EQ(map->Dots[static_cast<size_t>(dot)]->GetObject().GetComponent<engine::RectTransform>()->sizeDelta.x,
                        dot == map->currentPos ? 38.0f : 28.0f);
    EXPECT_EQ(map->btnPre->interactable, map->currentPos > 0);
    EXPECT_EQ(map->btnNext->interactable, map->currentPos < map->howManyBlocks - 1);

    // Comes after the checks of the opening page, because it turns the map away from it.
    ShowEveryPage();
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        MainMenu_Level* button = Button(level);
        ASSERT_NE(button, nullptr);
        // The three images exclude each other. With highest 10, levels 1 to 9 show pass, level 10
        // shows open and levels 11 to 30 show lock.
        EXPECT_EQ(Up(button->imgLock), level > highest);
        EXPECT_EQ(Up(button->imgOpen), level == highest);
        EXPECT_EQ(Up(button->imgPass), level < highest);
        EXPECT_EQ(button->GetComponent<engine::Button>()->interactable, level <= highest);
        EXPECT_EQ(button->TextLevel->GetObject().ActiveSelf(), level <= highest);
        // A locked button hides its number, so the text is compared only where the player can see
        // it.
        if (level <= highest) {
            EXPECT_EQ(button->TextLevel->text, std::to_string(level));
        }
        EXPECT_EQ(button->loadSceneManual, level == 1) << "only the first level opens with the story";
        // Page k holds levels 10(k-1) .. 10k-1; the first page starts at 1, the last holds the rest.
        const std::string page = button->GetObject().GetTransform().Parent()->GetObject().Name();
        // Level 9 gives 9 / 10 + 1 = 1, level 10 gives 2, and level 30 gives 4, which is cut to 3.
        // The pages therefore hold 9, 10 and 11 levels.
        EXPECT_EQ(page, "Page " + std::to_string(std::min(level / 10 + 1, 3)));
    }
}

// The values sit on the borders: 9 and 10 on either side of the first page turn, 30 the last
// level, 31 the state after winning it.
INSTANTIATE_TEST_SUITE_P(Highest, MapOpens,
                         testing::Values(PageCase{1, 1}, PageCase{9, 1}, PageCase{10, 2}, PageCase{11, 2},
                                         PageCase{30, 3}, PageCase{31, 3}),
                         [](const auto& info) { return "Highest" + std::to_string(info.param.highest); });

TEST_F(MapPages, ScrollMarksShowTheCollectedScrollsAndALockedLevelShowsNone) {
    const int highest = 12;
    // SetScrollLevelAte records the scroll for the level being played, so the helper switches
    // levelPlaying for the call and puts the old value back.
    const auto collect = [](int level, int scroll) {
        const int playing = GlobalValue::levelPlaying;
        GlobalValue::levelPlaying = level;
        GlobalValue::SetScrollLevelAte(scroll);
        GlobalValue::levelPlaying = playing;
    };
    // Scrolls 1 and 3 without 2 show that each mark follows its own scroll; a plain count of two
    // would light marks 1 and 2.
    collect(3, 1);
    collect(3, 3);
    collect(13, 2);  // collected once, before a reset of the highest level
    Open(highest);
    // With highest 12 the map opens on page 2, so page 1 has to be shown before level 3's button
    // can be checked.
    map->SetCurrentWorld(1);
    Frames(1);
    MainMenu_Level* two = Button(3);
    EXPECT_TRUE(Up(two->Star1));
    EXPECT_FALSE(Up(two->Star2));
    EXPECT_TRUE(Up(two->Star3));
    EXPECT_TRUE(Up(two->StarGroup));
    EXPECT_FALSE(Up(Button(4)->StarGroup)) << "no scroll, no marks";
    map->SetCurrentWorld(2);
    Frames(1);
    EXPECT_FALSE(Up(Button(13)->StarGroup)) << "a locked level shows no marks";
}

TEST_F(MapPages, NextTurnsOnePageBehindTheFaderEvenWhenPressedTwiceAndStopsAtTheLast) {
    Open(1);
    map->Next();
    map->Next();  // during the turn: ignored
    // The page index changes at the press, while the strip still stands at the old page until the
    // fader covers it.
    EXPECT_EQ(map->currentPos, 1);
    EXPECT_FLOAT_EQ(map->BlockLevel->anchoredPosition.x, 0) << "the strip jumps once the screen is black";
    // Long enough for the whole turn: afterwards the strip has moved and presses are accepted
    // again.
    Seconds(0.2f);
    EXPECT_EQ(map->currentPos, 1);
    EXPECT_FLOAT_EQ(map->BlockLevel->anchoredPosition.x, -720);
    EXPECT_TRUE(map->allowPressButton);
    // From page 2 of 3 the first press reaches the last page, and the other four must leave it
    // there.
    for (int i = 0; i < 5; ++i) {
        map->Next();
        Seconds(0.2f);
    }
    EXPECT_EQ(map->currentPos, map->howManyBlocks - 1);
    EXPECT_FLOAT_EQ(map->newPosX, -720.0f * static_cast<float>(map->howManyBlocks - 1));
    EXPECT_FALSE(map->btnNext->interactable);
    // Going back still works after the extra presses at the end.
    map->Pre();
    Seconds(0.2f);
    EXPECT_EQ(map->currentPos, map->howManyBlocks - 2);
}

TEST_F(MapPages, WorldTabsAboveTheWorldReachedAreLockedAndReachingAPageOpensItsTab) {
    // Level 11 lies on page 2, so opening the map saves world 2 as reached and only the third tab
    // stays locked.
    Open(11);
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt(GlobalValue::WorldReached, 0), 2);
    const std::vector<MainMenu_World*> tabs = world.FindObjectsOfType<MainMenu_World>();
    // One tab for each page; the template the tabs are made from is not among the objects found.
    ASSERT_EQ(static_cast<int>(tabs.size()), map->howManyBlocks);
    for (MainMenu_World* tab : tabs) {
        SCOPED_TRACE("world " + std::to_string(tab->worldNumber));
        EXPECT_EQ(tab->Locked->ActiveSelf(), tab->worldNumber > 2);
        EXPECT_EQ(tab->GetComponent<engine::Button>()->interactable, tab->worldNumber <= 2);
    }
    map->SetCurrentWorld(1);
    EXPECT_EQ(map->currentPos, 0);
    // Page 99 is cut to the last page, index 2.
    map->SetCurrentWorld(99);
    EXPECT_EQ(map->currentPos, map->howManyBlocks - 1) << "pages never run out of range";
}

// A campaign still being built: the map keeps its three pages of thirty buttons, and the levels
// with no map yet stay locked, even with every level unlocked, and say which map is missing.
TEST_F(MapPages, LevelsWithoutAMapStayLockedAndNameTheirMissingMap) {
    // Level 14 leaves a single hole and levels 25 to 30 a run at the end, which gives both forms
    // of the warning: one name, and a range from first to last. The files must go before Open.
    for (int level : {14, 25, 26, 27, 28, 29, 30})
        std::filesystem::remove(folder.Path() / ("LevelMap/Final Level/Level Map " + std::to_string(level) + ".json"));
    // Created before the map opens, so that warnings given while it is built are captured too.
    testing_support::LogCapture log;
    // Far above every level, so progress alone would lock nothing and each lock seen below comes
    // from a missing file.
    Open(9999);
    EXPECT_EQ(map->howManyBlocks, 3);
    ShowEveryPage();
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        MainMenu_Level* button = Button(level);
        ASSERT_NE(button, nullptr);
        const bool missing = level == 14 || level >= 25;
        EXPECT_EQ(Up(button->imgLock), missing);
        EXPECT_EQ(button->GetComponent<engine::Button>()->interactable, !missing);
    }
    // A known value to compare with: pressing level 14 must leave it at 3.
    GlobalValue::levelPlaying = 3;
    Button(14)->LoadScene();
    EXPECT_EQ(GlobalValue::levelPlaying, 3) << "a level without a map is never chosen";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no map at \"LevelMap/Final Level/Level Map 14\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no maps from \"LevelMap/Final Level/Level Map 25\" to \"LevelMap/Final Level/Level Map 30\""));
}

// Opening the map raises the world reached to the page of the highest level and never lowers a
// saved one (a later page reached before, or every world opened by the unlock-all tool).
TEST_F(MapPages, OpeningTheMapRaisesTheWorldReachedAndKeepsAHigherSavedOne) {
    struct Case {
        int saved;  // 0: none saved
        int highest;
        int reached;
    };
    // With nothing saved, level 12 gives world 2. A saved 1 rises to 3 for level 25, a saved 3
    // stays although level 5 is on page 1, and INT_MAX must survive unchanged.
    for (Case c : {Case{0, 1, 1}, Case{0, 12, 2}, Case{1, 25, 3}, Case{3, 5, 3}, Case{INT_MAX, 1, INT_MAX}}) {
        SCOPED_TRACE("saved " + std::to_string(c.saved) + ", highest " + std::to_string(c.highest));
        // The preferences carry over between passes, so each one starts from an empty store; a
        // saved value of 0 then means that nothing is written at all.
        engine::Prefs::DeleteAll();
        if (c.saved) engine::Prefs::SetInt(GlobalValue::WorldReached, c.saved);
        Open(c.highest);
        EXPECT_EQ(engine::Prefs::GetInt(GlobalValue::WorldReached, 1), c.reached);
        // The map's parent is the canvas, so this removes the whole screen. `map` must not be used
        // again until the next Open, and the frame after it lets the destruction finish.
        world.Destroy(&map->GetObject().GetTransform().Parent()->GetObject());
        Frames(1);
    }
}

}  // namespace
