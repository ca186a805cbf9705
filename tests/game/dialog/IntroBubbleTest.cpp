// A spot's intro bubble: typed in the panel with the first line, gone at the first press or the
// end of the conversation, and shown at the first conversation only.
#include <gtest/gtest.h>

#include <string>

#include "DialogWorld.h"
#include "dialog/DialogHandler.h"
#include "localisation/Localisation.h"

namespace dialog_test {
namespace {

constexpr float kPan = 1.05f;

// How the conversation is ended while the bubble shows.
enum class Ending { NextPress, SkipButton };

struct BubbleCase {
    const char* name;
    Ending ending;
    int linesAfter;  // the conversation's line index once the bubble went
    bool conversationRuns;
};
void PrintTo(const BubbleCase& c, std::ostream* os) { *os << c.name; }

class IntroBubble : public DialogWorld, public testing::WithParamInterface<BubbleCase> {
protected:
    void SetUp() override {
        configure = [this](DialogUITrigger& s) {
            s.canTalkAgain = true;
            s.introBubble = Bubble();
        };
        Load();
        Game().StartGame();
        Frames(1);
    }
    engine::Object* Bubble() {
        engine::Object* bubble = world.CreateTemplate("Bubble");
        auto* handler = bubble->AddComponent<DialogHandler>();
        handler->messages = "tutorial_close";
        handler->isRightTop = true;
        handler->RightDialog = Typewriter(world, "BubbleLine");
        handler->messageContainer = &bubble->GetTransform();
        return bubble;
    }
    /// The bubbles in the panel, and the text the first one typed.
    int Bubbles(std::string* typed = nullptr) {
        int n = 0;
        for (DialogHandler* h : world.FindObjectsOfType<DialogHandler>()) {
            if (h->GetObject().IsTemplate() || h->GetObject().IsPendingDestroy()) continue;
            ++n;
            if (typed && h->currentTyper) *typed = h->currentTyper->GetComponent<engine::Text>()->text;
        }
        return n;
    }
};

TEST_P(IntroBubble, TypesItsLocalisedShoutWithTheFirstLineAndGoesWithTheConversation) {
    Enter();
    Seconds(kPan);
    Frames(30);
    std::string typed;
    ASSERT_EQ(Bubbles(&typed), 1);
    EXPECT_EQ(typed, Localisation::GetString("tutorial_close"));
    EXPECT_NE(typed, "tutorial_close");
    EXPECT_EQ(manager->currentDialog, 1) << "the first line shows beside it";
    if (GetParam().ending == Ending::NextPress) manager->Next();
    else manager->Skip();
    Frames(2);
    EXPECT_EQ(Bubbles(), 0);
    EXPECT_EQ(manager->isWorking, GetParam().conversationRuns);
    if (GetParam().conversationRuns) {
        EXPECT_EQ(manager->currentDialog, GetParam().linesAfter) << "the press moved the conversation on once";
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, IntroBubble,
                         testing::Values(BubbleCase{"NextPress", Ending::NextPress, 2, true},
                                         BubbleCase{"SkipButton", Ending::SkipButton, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroBubble, TalkingAgainShowsNoBubble) {
    Enter();
    Seconds(kPan);
    Frames(30);
    manager->Skip();
    Seconds(1.5f);
    ASSERT_FALSE(manager->isWorking);
    Enter();
    Seconds(kPan);
    Frames(30);
    EXPECT_TRUE(manager->isWorking);
    EXPECT_EQ(Bubbles(), 0);
}

}  // namespace
}  // namespace dialog_test
