// The two comics, the story before the first level and the ending, in each language: every
// picture has its own picture to show, its caption types out in that language, and the comic
// then goes on to its next scene.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "localisation/Localisation.h"
#include "menu/StoryComic.h"
#include "support/LogCapture.h"
#include "support/ShippedScene.h"

namespace {

// Plays a shipped comic scene in a chosen language and follows it in step with its own timing
// data. The test waits out the comic's delay, then each picture's length, checking the caption and
// the animator state shortly before the picture ends, and last that the next scene is active.
// Language override and string table are static, so they are set before the scene loads and
// cleared by the fixture's destructor.
struct ComicCase {
    const char* scene;
    engine::SystemLanguage language;
    const char* next;
    friend std::ostream& operator<<(std::ostream& out, const ComicCase& c) { return out << c.scene; }
};

class ComicScenes : public shipped_scene::ShippedScene, public testing::WithParamInterface<ComicCase> {
protected:
    ~ComicScenes() override {
        engine::Device::SetLanguageOverride(std::nullopt);
        Localisation::Unload();
    }
    // Turns seconds into frames at 60 a second. The half rounds to the nearest frame: 2.5 gives
    // 150.5, cut to 150, while a product just short of a whole number does not lose a frame.
    void Seconds(float seconds) { Run(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_P(ComicScenes, EachPictureShowsItsOwnArtAndTypesItsCaptionThenTheNextSceneLoads) {
    const ComicCase& c = GetParam();
    ASSERT_TRUE(LoadProject());
    // Stands a scene with a single object in for the real next one, as only its name is checked at
    // the end.
    world.Scenes().SetBuilder(c.next, [](engine::World& w) { w.CreateObject("Next"); });
    engine::Device::SetLanguageOverride(c.language);
    // A table already loaded would stay in its old language, so it is dropped once the override is
    // set.
    Localisation::Unload();
    // Created after the project has loaded, so the error count covers only the comic and its
    // change of scene.
    testing_support::LogCapture log;
    ASSERT_TRUE(world.Scenes().LoadNow(c.scene));
    Run(1);
    StoryComic* comic = world.FindObjectOfType<StoryComic>();
    ASSERT_NE(comic, nullptr);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_GE(comic->sceneDatas.size(), 4u);
    engine::Animator* pictures = comic->anim.Get();
    ASSERT_NE(pictures, nullptr);
    ASSERT_NE(comic->textObj.Get(), nullptr);
    engine::Text* caption = comic->textObj->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr);

    Seconds(comic->delay);
    std::set<std::string> states;
    for (const SceneData& picture : comic->sceneDatas) {
        SCOPED_TRACE(picture.message);
        // Each picture's time is split so that the checks fall 0.1 s before its end: a 3 s picture
        // is checked after 174 frames, and 6 more complete it.
        Seconds(picture.sceneLengthTime - 0.1f);
        const std::string typed = Localisation::GetString(picture.message);
        // A missing key comes back as the key behind a caret, which the caption would match just
        // as well, so that case is ruled out first.
        EXPECT_NE(typed, "^" + picture.message) << "the caption has a text in this language";
        EXPECT_EQ(caption->text, typed) << "typed out before the picture ends";
        // The insert fails when an earlier picture already used this animator state.
        EXPECT_TRUE(states.insert(pictures->CurrentStateName()).second) << "a picture of its own";
        Seconds(0.1f);
    }
    Seconds(2.5f);  // the fade to black, then the next scene
    EXPECT_EQ(world.Scenes().ActiveName(), c.next);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Comics, ComicScenes,
                         testing::Values(ComicCase{"story1", engine::SystemLanguage::English, "Playing"},
                                         ComicCase{"story1", engine::SystemLanguage::French, "Playing"},
                                         ComicCase{"story end game", engine::SystemLanguage::English, "MainMenu"},
                                         ComicCase{"story end game", engine::SystemLanguage::French, "MainMenu"}),
                         [](const testing::TestParamInfo<ComicCase>& info) {
                             // Test names may not contain spaces, so "story end game" in French
                             // becomes "storyendgameFrench"; the language keeps the two runs of a
                             // scene apart.
                             std::string name = std::string(info.param.scene) +
                                                (info.param.language == engine::SystemLanguage::French ? "French" : "English");
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
