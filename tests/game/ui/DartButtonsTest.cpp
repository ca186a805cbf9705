// Dart-confirmed menu buttons: one impact at a time, the action when it is gone.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/SceneTest.h"
#include "ui/BtnShowDartHitFX.h"
#include "ui/DartButtonManager.h"
#include "ui/DartButtonUI.h"
#include "ui/DartChooseUiFx.h"

namespace {

/// Counts the by-name calls it gets.
class ActionReceiver : public engine::Behaviour {
public:
    // The counters show how often an action ran, and last keeps the value passed by the latest
    // Open, which tells the two kinds of button apart.
    int opens = 0, plays = 0;
    bool last = false;
    void Open(bool value) {
        ++opens;
        last = value;
    }
    void Play() { ++plays; }
};

// Each button gets the receiver as its target and a method name to call. The manager creates the
// impact from the template, and the tests call Hit on that impact themselves, so they decide when
// it lands.
class DartButtons : public testing_support::SceneTest {
protected:
    DartButtons() {
        manager = world.CreateObject("DartButtons")->AddComponent<DartButtonManager>();
        engine::Object* fx = world.CreateTemplate("Impact");
        fx->AddComponent<DartChooseUiFx>();
        manager->dartUiFx = fx;
        receiver = world.CreateObject("Receiver")->AddComponent<ActionReceiver>();
    }
    // ActionButton is static and outlives the world. Clearing it keeps a button registered in one
    // test from being called in the next, when its object no longer exists.
    ~DartButtons() override { DartButtonManager::ActionButton.clear(); }
    DartButtonUI* Button(bool value) {
        auto* button = world.CreateObject("Button")->AddComponent<DartButtonUI>();
        button->target = &receiver->GetObject();
        button->message = "Open";
        button->setValue = value;
        return button;
    }
    // Gives null when no impact is in the world, which is how the tests see that it has gone.
    DartChooseUiFx* Effect() { return world.FindObjectOfType<DartChooseUiFx>(); }
    DartButtonManager* manager = nullptr;
    ActionReceiver* receiver = nullptr;
};

TEST_F(DartButtons, TwoQuickPressesMakeOneEffectAndOneAction) {
    DartButtonUI* button = Button(true);
    Frames(1);
    button->OnClick();
    button->OnClick();
    Frames(1);
    ASSERT_NE(Effect(), nullptr);
    EXPECT_TRUE(manager->isWorking);
    Effect()->Hit();
    // Two frames after the hit the impact is still going away, so the action must not have run
    // yet; 0.2 seconds more is enough for both.
    Frames(2);
    EXPECT_EQ(receiver->opens, 0) << "the action waits for the effect to go";
    Seconds(0.2f);
    EXPECT_EQ(receiver->opens, 1);
    EXPECT_TRUE(receiver->last);
    EXPECT_FALSE(manager->isWorking);
    EXPECT_EQ(Effect(), nullptr);
}

TEST_F(DartButtons, ButtonsPressedForOneEffectAllActAndOnlyOnce) {
    DartButtonUI* first = Button(true);
    Frames(1);
    first->OnClick();
    Frames(1);
    Effect()->Hit();
    Seconds(0.3f);
    ASSERT_EQ(receiver->opens, 1);
    // This button sends false, so last shows whose call came latest. If the first button had
    // stayed registered, the second impact would run both actions and opens would be 3 instead of
    // 2.
    DartButtonUI* second = Button(false);
    Frames(1);
    second->OnClick();
    Frames(1);
    Effect()->Hit();
    Seconds(0.3f);
    EXPECT_EQ(receiver->opens, 2) << "the first button acted again";
    EXPECT_FALSE(receiver->last);
}

TEST_F(DartButtons, WithoutAnEffectTheActionRunsAtOnce) {
    // With no template there is no impact to wait for, so the click itself runs the action and the
    // manager never stays busy.
    manager->dartUiFx = nullptr;
    DartButtonUI* button = Button(true);
    Frames(1);
    button->OnClick();
    EXPECT_EQ(receiver->opens, 1);
    EXPECT_FALSE(manager->isWorking);
}

TEST_F(DartButtons, TheImpactButtonCallsAfterItsDelayAndNotOnceDisabled) {
    auto* button = world.CreateObject("Play")->AddComponent<BtnShowDartHitFX>();
    button->targetScript = &receiver->GetObject();
    Frames(1);
    button->OnClick();
    Seconds(0.2f);
    button->OnClick();  // restarts the wait
    Seconds(0.2f);
    // The first press is now 0.4 seconds old and the second 0.2. Had the second press not
    // restarted the wait, the action would have run by now; it comes within the next 0.1 seconds.
    EXPECT_EQ(receiver->plays, 0);
    Seconds(0.1f);
    EXPECT_EQ(receiver->plays, 1);
    button->OnClick();
    // Switching the object off drops the pending call. The half second that follows is longer than
    // the delay, so a surviving call would show as a second play.
    button->GetObject().SetActive(false);
    Seconds(0.5f);
    EXPECT_EQ(receiver->plays, 1);
}

}  // namespace

// The buttons reach their target by method name, so Open and Play have to be registered here to be
// found.
ENGINE_CLASS(ActionReceiver, engine::Behaviour) {
    METHOD(Open);
    METHOD(Play);
}
