// The shipped panels show their words from the first frame they are up, never the keys typed
// into the scene in their place.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "support/ShippedScene.h"
#include "harness/InputScript.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "ui/MenuManager.h"

namespace {

using shipped_scene::ShippedScene;

// Every key of the English table, read from the file itself.
std::set<std::string> Keys() {
    std::set<std::string> keys;
    std::optional<pugi::xml_document> table = engine::Resources::LoadXml("Localisation/English");
    if (!table) return keys;
    for (pugi::xml_node entry : table->child("resources").children("string")) keys.insert(entry.attribute("name").value());
    return keys;
}

struct PanelCase {
    const char* name;
    int level;  // -1: the practice map
    engine::Ref<engine::Object> MenuManager::*panel;
    std::function<void()> open;  // between two frames, after the hero is in play
    const char* script = "";     // or input during a frame
};
std::ostream& operator<<(std::ostream& out, const PanelCase& c) { return out << c.name; }

class PanelTexts : public ShippedScene, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTexts, AreTranslatedOnTheFirstFrameUp) {
    const PanelCase& c = GetParam();
    ASSERT_TRUE(StartLevel(c.level));
    const std::set<std::string> keys = Keys();
    ASSERT_TRUE(keys.contains("pause"));
    Script(c.script);
    Run(130);  // in play
    if (c.open) c.open();
    // What the panel shows: each active text by its object's path.
    auto shown = [&] {
        std::map<std::string, std::string> texts;
        engine::Object* panel = (MenuManager::Instance.Get()->*c.panel).Get();
        if (!panel || !panel->ActiveInHierarchy()) return texts;
        for (const engine::Text* text : panel->GetComponentsInChildren<engine::Text>())
            texts[harness::PathOf(text->GetObject())] = text->text;
        return texts;
    };
    std::map<std::string, std::string> first;
    Run(400, [&](int) {
        if (first.empty()) first = shown();  // the frame it came up: what is drawn now
    });
    ASSERT_FALSE(first.empty()) << "the panel never came up";
    for (const auto& [path, text] : first) {
        EXPECT_FALSE(keys.contains(text)) << path << " shows the key '" << text << "'";
        EXPECT_EQ(text.find("level: "), std::string::npos) << path << " shows the placeholder '" << text << "'";
    }
    // Nothing appears or changes once it is up, but the continue offer's countdown.
    std::map<std::string, std::string> settled = shown();
    for (auto* texts : {&first, &settled})
        std::erase_if(*texts, [](const auto& entry) { return entry.first.ends_with("/Timer"); });
    EXPECT_EQ(first, settled);
}

void Finish() { GameManager::Instance->GameFinish(0); }
// The practice map goes home at its flag, so the panel with no level chosen is seen in a level.
void FinishWithNoLevelChosen() {
    GlobalValue::levelPlaying = -1;
    Finish();
}
void DieWithoutLives() {
    GlobalValue::SaveLives(0);
    GlobalValue::SavedCoins(GameManager::Instance->continueCoinCost);
    GameManager::Instance->GameOver(false);
}
void DieForGood() {
    GlobalValue::SavedCoins(0);
    GameManager::Instance->GameOver(false);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelTexts,
    testing::Values(PanelCase{"Finish", 1, &MenuManager::GameFinish, Finish},
                    PanelCase{"FinishWithNoLevelChosen", 1, &MenuManager::GameFinish, FinishWithNoLevelChosen},
                    PanelCase{"Pause", 1, &MenuManager::GamePause, {}, "140 tap Escape\n"},
                    PanelCase{"PauseOnThePracticeMap", -1, &MenuManager::GamePause, {}, "140 tap Escape\n"},
                    PanelCase{"ContinueOffer", 1, &MenuManager::SaveMe, DieWithoutLives},
                    PanelCase{"GameOver", 1, &MenuManager::Gameover, DieForGood}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
