// Conversation spots from the hero's entry to the closing steps: lines, portraits, end actions.
#include <gtest/gtest.h>

#include "DialogWorld.h"
#include "dialog/DialogPlayerImages.h"
#include "gameflow/GameManager.h"
#include "localisation/Localisation.h"
#include "player/Player.h"

namespace dialog_test {
namespace {

using testing_support::FramesIn;

// The entry's camera pan takes a second; the typed lines then need a few frames each.
constexpr float kPan = 1.05f;

// Plays whole conversations in the scene DialogWorld builds: the spot is entered, the camera pans,
// the lines type out and the closing steps run. SetUp loads the scene, starts the game and lets
// one frame pass. A test may still change the spot's lines after that, as they are taken up when
// the talk begins; settings that act at start-up have to go through configure before Load. Talk
// brings a test to the first line typed in full, and from there it presses on or skips to the end.
class DialogFlow : public DialogWorld {
protected:
    void SetUp() override {
        Load();
        Game().StartGame();
        Frames(1);
    }
    /// Enters, waits out the pan and types the first line through.
    void Talk() {
        Enter();
        Seconds(kPan);
        Frames(20);
    }
    static std::string Text(const char* key) { return Localisation::GetString(key); }
};

// Three lines take three presses. Each line gets 20 frames to type out, so the press in NextLine
// finds it whole and moves on; the press on "three" has no line left to show and closes the panel.
// For "two" the speaker is on the right, so the left portrait takes colorNoTalk and the right one
// turns white.
TEST_F(DialogFlow, EachPressShowsTheNextLineWithTheSpeakerLitAndTheFourthEnds) {
    Talk();
    ASSERT_TRUE(manager->isWorking);
    EXPECT_TRUE(PanelUp());
    struct Step {
        const char* key;
        bool leftLit;
    };
    const Step steps[] = {{"one", true}, {"two", false}, {"three", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        Frames(20);
        EXPECT_EQ(Shown(), Text(s.key));
        const engine::Color lit = engine::Color::White(), dim = manager->colorNoTalk;
        EXPECT_EQ(manager->leftIconImage->color, s.leftLit ? lit : dim);
        EXPECT_EQ(manager->rightIconImage->color, s.leftLit ? dim : lit);
        NextLine();
    }
    EXPECT_FALSE(manager->isWorking);
    EXPECT_FALSE(PanelUp());
    EXPECT_TRUE(spot->isTakingFinish);
    EXPECT_EQ(Game().State, GameManager::GameState::Playing);
}

TEST_F(DialogFlow, APressWhileTypingShowsTheWholeLineAndTheNextGoesOn) {
    spot->dialogs[0].messages = "a long line typed slowly enough to be caught halfway";
    // The pause is set on the template before the entry, so the line made from it types slowly: 52
    // characters at 0.1 seconds each need about 5 seconds, and three frames after the pan it is
    // far from whole.
    manager->LeftDialog->GetComponent<TextTyper>()->letterPause = 0.1f;
    Enter();
    Seconds(kPan);
    Frames(3);
    const std::string whole = spot->dialogs[0].messages;
    ASSERT_LT(Shown().size(), whole.size());
    NextLine();
    EXPECT_EQ(Shown(), whole);
    // currentDialog is already 1 while the first line is up. The press that completes the line
    // leaves it there; the one after makes it 2.
    EXPECT_EQ(manager->currentDialog, 1);
    NextLine();
    EXPECT_EQ(manager->currentDialog, 2);
}

TEST_F(DialogFlow, EnteringFreezesTheHeroAndHidesTheControlsUntilTheEnd) {
    // The controls must be up beforehand, or finding them hidden during the talk would prove
    // nothing.
    ASSERT_TRUE(Up(Menu().GUI));
    Talk();
    EXPECT_FALSE(Hero().isPlaying);
    EXPECT_FALSE(Up(Menu().GUI));
    manager->Skip();
    Frames(1);
    EXPECT_TRUE(Hero().isPlaying);
    EXPECT_TRUE(Up(Menu().GUI));
}

TEST_F(DialogFlow, TheHeroTakesNoHarmWhileFrozen) {
    const int health = Hero().Health;
    Enter();
    // Strikes on each frame of the pan and on 30 more, as the protection has to hold from the
    // entry itself, not just once the lines show. The damage equals the hero's whole health, so a
    // single hit let through would show.
    for (int frame = 0; frame < FramesIn(kPan) + 30; ++frame) {
        Hero().TakeDamage(health, {0, 0}, nullptr, {0, 0, 0});
        Hero().Kill();
        Frames(1);
    }
    EXPECT_EQ(Hero().Health, health);
    EXPECT_FALSE(Hero().isDead);
    EXPECT_NE(Game().State, GameManager::GameState::Dead);
}

// The spot stands at x = 10, so the default limits lie 3 and 7 units to its right. The pan ends
// with the view's left edge on the left limit, which puts the camera at 13 + 4 = 17. Starting from
// 0 it is near 8.5 after half a second; the tolerance of 0.3 covers about one frame of travel, 17
// / 60 = 0.28.
TEST_F(DialogFlow, DefaultLimitsFrameTheSceneFromTheSpot) {
    Enter();
    EXPECT_FLOAT_EQ(camera->left, 13);
    EXPECT_FLOAT_EQ(camera->right, 17);
    // Following is off while the pan moves the camera, and is back on once the pan has arrived.
    EXPECT_FALSE(camera->following);
    Seconds(0.5f);
    const float halfway = camera->GetTransform().Position().x;
    EXPECT_NEAR(halfway, 17 * 0.5f, 0.3f);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, 13 + camera->ViewHalfWidth());
    EXPECT_TRUE(camera->following);
}

TEST_F(DialogFlow, ALineWithoutALeftPortraitShowsThePlayingHero) {
    auto* images = world.CreateObject("Portraits")->AddComponent<DialogPlayerImages>();
    PlayerImage other, own;
    other.ID = Hero().CharacterID() + 1;
    other.Normal.path = "Art/Portraits/Other";
    own.ID = Hero().CharacterID();
    own.Normal.path = "Art/Portraits/Own";
    // The hero's own entry comes second, so taking the first portrait in the list instead of
    // matching the ID would fail.
    images->listPlayerImage = {other, own};
    // The second line is spoken from the right, yet its left portrait is still put up, and a given
    // one wins over the hero's.
    spot->dialogs[1].leftIcon.path = "Art/Portraits/Given";
    Frames(1);
    Talk();
    EXPECT_EQ(manager->leftIconImage->sprite.path, "Art/Portraits/Own");
    NextLine();
    EXPECT_EQ(manager->leftIconImage->sprite.path, "Art/Portraits/Given");
}

// The framing stays for a boss fight only; a guide gives the level back its limits.
TEST_F(DialogFlow, TheCameraLimitsComeBackAfterATalkAndStayForABoss) {
    Talk();
    manager->Skip();
    Frames(2);
    EXPECT_FLOAT_EQ(camera->left, -100);
    EXPECT_FLOAT_EQ(camera->right, 100);
    // Without canTalkAgain the second entry would be ignored. activeBoss is switched on for this
    // second talk alone, so the one Play counted below comes from it.
    spot->canTalkAgain = true;
    spot->activeBoss = true;
    Talk();
    manager->Skip();
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(camera->left, 13);
    EXPECT_FLOAT_EQ(camera->right, 17);
    EXPECT_EQ(boss->plays, 1);
}

TEST_F(DialogFlow, SkipDuringTheFirstLineEndsAtOnceWithTheClosingSteps) {
    spot->givePlayerAKey = true;
    Talk();
    // Two lines are still unread here; the closing steps must run just as they do after the last
    // line.
    manager->Skip();
    Frames(2);
    EXPECT_FALSE(manager->isWorking);
    EXPECT_TRUE(spot->isTakingFinish);
    EXPECT_EQ(KeysMade(), 1);
}

// Entering again: ignored, or the talk-again lines without a second key or boss reveal.
struct Again {
    const char* name;
    bool canTalkAgain;
    // The expected outcome: whether a second entry opens a conversation.
    bool talksAgain;
};

class DialogAgain : public DialogFlow, public testing::WithParamInterface<Again> {};

TEST_P(DialogAgain, SecondEntry) {
    spot->canTalkAgain = GetParam().canTalkAgain;
    spot->givePlayerAKey = true;
    Talk();
    manager->Skip();
    Frames(2);
    ASSERT_EQ(KeysMade(), 1);
    Enter();
    Seconds(kPan);
    Frames(20);
    EXPECT_EQ(manager->isWorking, GetParam().talksAgain);
    if (GetParam().talksAgain) {
        EXPECT_EQ(Shown(), Text("again"));
    }
    // In the "Once" case no conversation is running, so this also checks that an idle Skip makes
    // no key and leaves the hero free to move.
    manager->Skip();
    Frames(2);
    EXPECT_EQ(KeysMade(), 1);
    EXPECT_TRUE(Hero().isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Entries, DialogAgain,
                         testing::Values(Again{"Once", false, false}, Again{"TalkAgain", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFlow, EnteringAgainDuringThePanIsOneConversation) {
    Enter();
    Frames(10);
    // Ten frames in, the pan is still under way. The second entry must not change the count of
    // lines, which stays at the spot's own three.
    Enter();
    Seconds(kPan);
    Frames(5);
    EXPECT_TRUE(manager->isWorking);
    manager->Skip();
    Frames(2);
    EXPECT_EQ(manager->totalDialogs, 3);
}

TEST_F(DialogFlow, OnlyTheHeroOpensASpot) {
    engine::Object* other = world.CreateObject("Crate");
    spot->OnTriggerEnter2D(*other->AddComponent<engine::BoxCollider2D>());
    // Waits as long as a real entry's pan would take, since a conversation opened by mistake would
    // not show before that.
    Seconds(kPan);
    EXPECT_FALSE(manager->isWorking);
    EXPECT_FALSE(spot->isTalk);
}

// End actions, each on its own spot.
struct EndAction {
    const char* name;
    // Applied to the spot while the scene is built, before its first frame.
    std::function<void(DialogUITrigger&)> setUp;
    std::function<void(DialogFlow&)> check;
};

class DialogEnd : public DialogFlow, public testing::WithParamInterface<EndAction> {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, whose Load builds the scene and hands the spot to
        // configure.
        configure = GetParam().setUp;
        DialogFlow::SetUp();
    }
};

TEST_P(DialogEnd, RunsWhenTheConversationEnds) {
    Talk();
    manager->Skip();
    // Leaves time for closing steps that do not finish in the frame of the Skip.
    Seconds(1.2f);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DialogEnd,
    testing::Values(
        EndAction{"HandsAKey", [](DialogUITrigger& s) { s.givePlayerAKey = true; },
                  [](DialogFlow& t) {
                      EXPECT_EQ(t.KeysMade(), 1);
                      EXPECT_TRUE(t.spot->isGaveAKey);
                  }},
        EndAction{"StartsTheBoss", [](DialogUITrigger& s) { s.activeBoss = true; },
                  [](DialogFlow& t) { EXPECT_EQ(t.boss->plays, 1); }},
        EndAction{"StartsTheBossThoughTheSpotHidesItself",
                  [](DialogUITrigger& s) {
                      s.activeBoss = true;
                      s.disableWhenDone = true;
                  },
                  [](DialogFlow& t) {
                      // The spot goes inactive as part of its own ending, which must not cut off
                      // the message to the boss or the hero's release.
                      EXPECT_EQ(t.boss->plays, 1);
                      EXPECT_FALSE(t.spotObject->ActiveSelf());
                      EXPECT_TRUE(t.Hero().isPlaying);
                  }},
        EndAction{"RevealsAHiddenBossFirst", [](DialogUITrigger& s) { s.hideBossOnStart = true; },
                  [](DialogFlow& t) { EXPECT_TRUE(t.boss->GetObject().ActiveSelf()); }},
        EndAction{"FinishesTheLevel", [](DialogUITrigger& s) { s.isFinishLevel = true; },
                  [](DialogFlow& t) { EXPECT_EQ(t.Game().State, GameManager::GameState::Finish); }},
        EndAction{"KeepsTheSpotShown", [](DialogUITrigger&) {},
                  [](DialogFlow& t) {
                      // With no flag set, none of the end actions may happen; this is the baseline
                      // for the cases above.
                      EXPECT_TRUE(t.spotObject->ActiveSelf());
                      EXPECT_EQ(t.KeysMade(), 0);
                      EXPECT_EQ(t.boss->plays, 0);
                      EXPECT_EQ(t.Game().State, GameManager::GameState::Playing);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class HiddenBoss : public DialogFlow {
protected:
    void SetUp() override {
        configure = [](DialogUITrigger& s) { s.hideBossOnStart = true; };
        DialogFlow::SetUp();
    }
};

TEST_F(HiddenBoss, AppearsAfterThePanAndBeforeTheLines) {
    EXPECT_FALSE(boss->GetObject().ActiveSelf());
    Enter();
    Seconds(kPan);
    EXPECT_TRUE(boss->GetObject().ActiveSelf());
    // The reveal puts a pause between the pan and the first line: at 1.05 seconds the boss is
    // visible but no line has begun, and two seconds later the lines are running.
    EXPECT_FALSE(manager->isWorking);
    Seconds(2);
    EXPECT_TRUE(manager->isWorking);
}

}  // namespace
}  // namespace dialog_test
