// Menus driven by keyboard and pad: moving the selection, pressing it, going back.
#include "UiScene.h"
#include "engine/ui/UiModule.h"

namespace {

using engine::Button;
using engine::KeyCode;

// Three buttons in a row and one below the middle one.
class UiNavigation : public ui_test::UiScene {
protected:
    // Below is centred at x 620, not exactly under Middle's 600, so moving down must not need
    // perfect alignment. The closing Frame() gives the scene one pass before the first key
    // arrives.
    UiNavigation() {
        left = AddButton("Left", 100, 100, 200, 100);
        middle = AddButton("Middle", 500, 100, 200, 100);
        right = AddButton("Right", 900, 100, 200, 100);
        below = AddButton("Below", 520, 400, 200, 100);
        Frame();
    }
    Button* Selected() { return world.GetSystem<engine::UiModule>().Selected(); }
    void Press(KeyCode key) {
        Key(key);
        Frame();
    }

    Button *left, *middle, *right, *below;
};

TEST_F(UiNavigation, ArrowsWalkTheButtonsByPosition) {
    EXPECT_EQ(Selected(), nullptr);
    const struct {
        KeyCode key;
        Button* expected;
    } steps[] = {
        {KeyCode::RightArrow, left},  // the first step picks the top-left button
        {KeyCode::RightArrow, middle},
        {KeyCode::DownArrow, below},
        {KeyCode::DownArrow, below},  // nothing further down: stays
        {KeyCode::UpArrow, middle},
        {KeyCode::RightArrow, right},
        {KeyCode::LeftArrow, middle},
    };
    // Each step starts from the selection the one before left behind, so the order of the table
    // matters.
    for (const auto& s : steps) {
        Press(s.key);
        EXPECT_EQ(Selected(), s.expected) << "after key " << static_cast<int>(s.key);
    }
    EXPECT_EQ(middle->State(), engine::ButtonState::Highlighted);
    // Drops what the walk recorded, so the click stands alone.
    recorder->Take();
    Press(KeyCode::Return);
    EXPECT_EQ(recorder->Take(), "Middle:click");
}

TEST_F(UiNavigation, UnusableButtonsAreSkippedAndDropTheSelection) {
    world.GetSystem<engine::UiModule>().Select(left);
    middle->interactable = false;
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), right);
    right->GetObject().SetActive(false);
    Frame();
    EXPECT_EQ(Selected(), nullptr);
    // With right hidden, middle not interactable and below closed to navigation, left is what
    // remains; with no selection, the key picks a starting button instead of moving.
    below->navigable = false;
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), left);
}

TEST_F(UiNavigation, PadMovesAndPresses) {
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frame();
    // The first press picks Left, as with the arrow keys, so reaching Middle takes two.
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frame();
    EXPECT_EQ(Selected(), middle);
    recorder->Take();
    PadButton(SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_EQ(recorder->Take(), "Middle:click");
}

TEST_F(UiNavigation, EscapeOrBClicksTheTopmostVisibleBackButton) {
    engine::Object* popup = world.CreateObject("Popup", &canvasObject->GetTransform());
    Button* close = AddButton("Close", 0, 0, 50, 50, popup);
    close->backButton = true;
    below->backButton = true;  // under the popup
    Frame();
    recorder->Take();
    Press(KeyCode::Escape);
    EXPECT_EQ(recorder->Take(), "Close:click");
    // Hiding the popup takes Close out of the running, so the next back press falls through to
    // Below, though both keep backButton set.
    popup->SetActive(false);
    PadButton(SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_EQ(recorder->Take(), "Below:click");
}

}  // namespace
