// Keyboard and pad focus: a panel shown selects its first button, and the selection is drawn as
// a bright ring around the button.
#include "UiRenderScene.h"
#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/SelectFirstButton.h"
#include "engine/ui/UiModule.h"

namespace {

using engine::Button;
using engine::KeyCode;

// A hidden panel with a row of three buttons, and a HUD button outside it.
class PanelFocus : public ui_test::UiScene {
protected:
    // The panel is hidden before its buttons are added, so no frame shows them until a test does.
    // Hud lies higher on the screen than the row, so picking Left shows that the choice is limited
    // to the panel.
    PanelFocus() {
        hud = AddButton("Hud", 1100, 20, 100, 100);
        panel = world.CreateObject("Panel", &canvasObject->GetTransform());
        ui_test::PlaceAt(*panel, 0, 0, 1280, 720);
        panel->AddComponent<engine::SelectFirstButton>();
        panel->SetActive(false);
        left = AddButton("Left", 200, 300, 200, 100, panel);
        middle = AddButton("Middle", 540, 300, 200, 100, panel);
        right = AddButton("Right", 880, 300, 200, 100, panel);
        Frame();
    }
    Button* Selected() { return world.GetSystem<engine::UiModule>().Selected(); }
    void Press(KeyCode key) {
        Key(key);
        Frame();
    }

    Button* hud;
    engine::Object* panel;
    Button *left, *middle, *right;
};

TEST_F(PanelFocus, ShowingThePanelSelectsItsFirstButtonEveryTime) {
    EXPECT_EQ(Selected(), nullptr) << "a screen without such a panel selects nothing";
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), left);
    EXPECT_EQ(left->State(), engine::ButtonState::Highlighted);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), middle);
    recorder->Take();
    Press(KeyCode::Return);
    EXPECT_EQ(recorder->Take(), "Middle:click");

    panel->SetActive(false);
    Frame();
    EXPECT_EQ(Selected(), nullptr);
    // The earlier move to Middle is not remembered across hiding.
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), left) << "shown again, it starts from its first button";
}

TEST_F(PanelFocus, ButtonsThatCannotTakeTheSelectionAreSkipped) {
    // Left and Middle are ruled out by different flags, which leaves Right as the first usable
    // button.
    left->interactable = false;
    middle->navigable = false;
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), right);
}

TEST_F(PanelFocus, ARowRevealedLaterIsSelectedWhenItAppears) {
    for (Button* b : {left, middle, right}) b->GetObject().SetActive(false);
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), nullptr);
    // A second empty frame shows that the panel goes on looking beyond the frame in which it
    // appeared.
    Frame();
    middle->GetObject().SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), middle);
    // Left comes before Middle in the row, but the panel has already made its choice for this
    // showing and must not move the selection.
    left->GetObject().SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), middle) << "once chosen, the panel leaves the selection to the player";
}

TEST_F(PanelFocus, APopupShownOverThePanelTakesTheSelection) {
    engine::Object* popup = world.CreateObject("Popup", &panel->GetTransform());
    ui_test::PlaceAt(*popup, 400, 450, 480, 200);
    popup->AddComponent<engine::SelectFirstButton>();
    Button* ok = AddButton("Ok", 540, 500, 200, 100, popup);
    popup->SetActive(false);
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), left);
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), ok);

    // Both shown in one frame: the popup, drawn on top, wins over the panel it sits in.
    panel->SetActive(false);
    Frame();
    // The popup's own active flag stays set, so showing the panel again brings both back together.
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), ok);
}

// Reads drawn pixels back with At(), using a magenta ring that stands out from the button's blue
// picture.
class FocusRing : public ui_test::UiRenderScene {
protected:
    FocusRing() {
        button = AddImage("Play", 400, 300, 200, 100, {0.2f, 0.4f, 0.8f, 1})->GetObject().AddComponent<Button>();
        button->focusColor = {1, 0, 1, 1};
        button->focusWidth = 8;
        Frame();
    }
    void Select(Button* b) {
        world.GetSystem<engine::UiModule>().Select(b);
        Frame();
    }
    Button* button = nullptr;
};

TEST_F(FocusRing, TheSelectedButtonIsFramedOutsideItsOwnPicture) {
    // The focus colour {1, 0, 1, 1} as a pixel value, one byte for each channel.
    constexpr Uint32 kRing = 0xFF00FFFF;
    // Reference-screen points: the ring runs 4 to 12 units outside the 200 x 100 button.
    const std::pair<float, float> ring[] = {{500, 290}, {500, 410}, {392, 350}, {608, 350}};
    const std::pair<float, float> inside = {500, 350};
    // The points lie 10 units above and below the button and 8 units to its sides, within the 4 to
    // 12 band; checking them unselected first proves that the ring's colour comes from the
    // selection.
    for (auto [x, y] : ring) EXPECT_EQ(At(x, y), kBackground) << "unselected, at " << x << "," << y;

    Select(button);
    for (auto [x, y] : ring) EXPECT_EQ(At(x, y), kRing) << "selected, at " << x << "," << y;
    EXPECT_NE(At(inside.first, inside.second), kRing);
    // This point is 30 units above the button's top edge at 300, well past the ring's outer limit
    // of 12.
    EXPECT_EQ(At(500, 270), kBackground) << "the ring is no wider than asked";

    button->focusColor.a = 0;  // a button may ask for no ring
    Frame();
    for (auto [x, y] : ring) EXPECT_EQ(At(x, y), kBackground);
    // Put back before deselecting; with alpha still 0 the last check would pass whether or not the
    // ring went away.
    button->focusColor.a = 1;
    Select(nullptr);
    for (auto [x, y] : ring) EXPECT_EQ(At(x, y), kBackground) << "deselected, at " << x << "," << y;
}

}  // namespace
