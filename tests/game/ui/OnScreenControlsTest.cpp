// The touch controls give way to keys and pads and come back at a touch.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "support/SceneTest.h"
#include "ui/OnScreenControls.h"

namespace {

// Feeds raw SDL events to the input system and watches the touch controls' Shown flag and the
// alpha of their canvas group. A key press hides them, a touch brings them back, and a mouse click
// does neither. The helpers only queue events, so time has to pass before an effect can be
// checked.
class OnScreenControlsTest : public testing_support::SceneTest {
protected:
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        input.QueueEvent(e);
    }
    void Finger(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // Press and release carry the same touch and finger ids, so they belong to one finger.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = 1;
        e.tfinger.x = e.tfinger.y = 0.5f;
        input.QueueEvent(e);
    }
    void Mouse(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 100;
        input.QueueEvent(e);
    }
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    engine::Object* root = world.CreateObject("Controller");
    OnScreenControls* controls = root->AddComponent<OnScreenControls>();
    // Members are initialised in the order they are declared, so this lookup has to stay below the
    // line that adds the controls, which bring the group with them.
    engine::CanvasGroup* group = root->GetComponent<engine::CanvasGroup>();
};

TEST_F(OnScreenControlsTest, ShownAtFirstThenFadedOutByAKeyAndBackAtATouch) {
    ASSERT_NE(group, nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(controls->Shown());
    EXPECT_FLOAT_EQ(group->alpha, 1);

    Key(SDL_SCANCODE_RIGHT, true);
    Seconds(0.1f);
    // Shown and the raycast blocking have changed by 0.1 s, while alpha is still on its way and
    // reaches 0 by 0.6 s.
    EXPECT_FALSE(controls->Shown());
    EXPECT_FALSE(group->blocksRaycasts) << "hidden controls must let clicks through";
    EXPECT_GT(group->alpha, 0) << "fades, does not vanish";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0);

    Key(SDL_SCANCODE_RIGHT, false);
    Finger(SDL_FINGERDOWN);
    Seconds(0.1f);
    Finger(SDL_FINGERUP);
    Seconds(0.5f);
    EXPECT_TRUE(controls->Shown());
    EXPECT_TRUE(group->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(OnScreenControlsTest, AMouseClickNeitherHidesNorShowsThem) {
    Mouse(true);
    Seconds(0.1f);
    Mouse(false);
    Seconds(0.1f);
    EXPECT_TRUE(controls->Shown()) << "a click on a shown button is not a key";

    // Now the same click with the controls hidden: had it counted as a touch, the last 0.6 s would
    // be enough for them to fade back in.
    Key(SDL_SCANCODE_SPACE, true);
    Seconds(0.1f);
    Key(SDL_SCANCODE_SPACE, false);
    Mouse(true);
    Seconds(0.1f);
    Mouse(false);
    Seconds(0.6f);
    EXPECT_FALSE(controls->Shown());
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

}  // namespace
