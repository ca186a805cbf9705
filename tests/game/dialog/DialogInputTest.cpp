// Going through a conversation with the keyboard and the touch screen: the first press shows the
// typing line whole, the second goes on to the next line.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "DialogWorld.h"
#include "engine/input/InputSystem.h"

namespace dialog_test {
namespace {

// Sends real SDL events through the input system and checks that each source drives a conversation
// the same way. A Press queues either the down or the up half of one input; Tap plays both halves
// with a frame after each. SetUp slows the typing so that the first Tap lands in the middle of a
// line.
struct Press {
    const char* name;
    std::function<void(engine::InputSystem&, bool down)> send;
};

void Key(engine::InputSystem& input, SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    input.QueueEvent(e);
}

class DialogInput : public DialogWorld, public testing::WithParamInterface<Press> {
protected:
    void SetUp() override {
        Load();
        Game().StartGame();
        Frames(1);
        spot->dialogs[0].messages = "a line long enough to be caught while it is typed";
        // Set on the template before a line is made from it. At 0.1 seconds a character the 49
        // characters need almost 5 seconds.
        manager->LeftDialog->GetComponent<TextTyper>()->letterPause = 0.1f;
    }
    void Tap() {
        engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
        GetParam().send(input, true);
        // The frame lets the queued press be handled before the release arrives; the release then
        // makes the next Tap a new press.
        Frames(1);
        GetParam().send(input, false);
        Frames(1);
    }
};

TEST_P(DialogInput, FirstPressShowsTheLineWholeTheNextGoesOn) {
    Enter();
    Seconds(1.05f);
    Frames(2);
    ASSERT_TRUE(manager->isWorking);
    // Guards the test: were the line already whole, the first Tap would go on to the second line.
    ASSERT_LT(Shown().size(), spot->dialogs[0].messages.size());
    Tap();
    EXPECT_EQ(Shown(), spot->dialogs[0].messages);
    EXPECT_EQ(manager->currentDialog, 1);
    Tap();
    EXPECT_EQ(manager->currentDialog, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DialogInput,
    testing::Values(Press{"Enter", [](engine::InputSystem& in, bool d) { Key(in, SDL_SCANCODE_RETURN, d); }},
                    Press{"Space", [](engine::InputSystem& in, bool d) { Key(in, SDL_SCANCODE_SPACE, d); }},
                    Press{"Touch",
                          [](engine::InputSystem& in, bool d) {
                              SDL_Event e{};
                              e.type = d ? SDL_FINGERDOWN : SDL_FINGERUP;
                              // Down and up carry the same touch and finger ids, so they count as
                              // one finger.
                              e.tfinger.touchId = 7;
                              e.tfinger.fingerId = 1;
                              // SDL gives finger positions as fractions of the window, so this is
                              // its middle; the mouse position below is in pixels.
                              e.tfinger.x = e.tfinger.y = 0.5f;
                              in.QueueEvent(e);
                          }},
                    Press{"Mouse",
                          [](engine::InputSystem& in, bool d) {
                              SDL_Event e{};
                              e.type = d ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                              e.button.button = SDL_BUTTON_LEFT;
                              e.button.x = e.button.y = 100;
                              in.QueueEvent(e);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialog_test
