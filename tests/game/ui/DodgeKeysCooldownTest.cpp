// Every way of dodging from keys and pads goes through the dodge button and waits for its cooldown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "contracts/IControllerInput.h"
#include "contracts/PlayerCommands.h"
#include "engine/input/InputSystem.h"
#include "gameflow/DefaultValue.h"
#include "player/PlayerKeyboard.h"
#include "support/SceneTest.h"
#include "ui/CooldownBtn.h"

namespace {

using engine::KeyCode;

// Counts dodges whichever way they come: through the button's controls or the hero's own polling.
class DodgeCounter : public engine::Behaviour, public IControllerInput, public PlayerCommands {
public:
    // Both forms of Dogge add to the same count, so a press that reached the hero by two routes at
    // once would show as 2.
    int dodges = 0;
    void Dogge() override { ++dodges; }
    void Dogge(bool) override { ++dodges; }
    void StopMove() override {}
    void RangeAttack(bool) override {}
    void TurnJump(bool) override {}
    void TurnMelee(bool) override {}
    void TurnRange(bool) override {}
    void TurnDash(bool) override {}
    void MoveLeft() override {}
    void MoveRight() override {}
    void FallDown() override {}
    void Jump() override {}
    void JumpOff() override {}
    void MeleeAttack() override {}
    void HoldingNormalBullet(bool) override {}

protected:
    // Polls the keyboard each frame as a hero would, so a dodge that went round the button and its
    // cooldown would be counted too.
    void Update() override { PlayerKeyboard::Poll(*this); }
};

struct DodgePress {
    const char* name;
    std::function<void(engine::InputSystem&, bool down)> press;
};
void PrintTo(const DodgePress& c, std::ostream* os) { *os << c.name; }

// The key code is cast straight to an SDL scancode, so this works only while the two share their
// values. The event is queued and takes effect when the world next steps.
void Key(engine::InputSystem& input, KeyCode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
    input.QueueEvent(e);
}

void PadB(engine::InputSystem& input, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 3;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    input.QueueEvent(e);
}

// Puts the key bindings, a counting hero and the dodge button in one world, then feeds it raw SDL
// events. Nothing here connects the button to the hero; the button has to find its receiver
// itself.
class DodgeKeysCooldown : public testing_support::SceneTest, public testing::WithParamInterface<DodgePress> {
protected:
    DodgeKeysCooldown() {
        // Dodge is bound to Q, a different key from the L that is tested as well, so the two cases
        // cover separate ways in.
        world.CreateObject("Keyboard")->AddComponent<DefaultValueKeyboard>()->keyDogge = KeyCode::Q;
        counter = world.CreateObject("Hero")->AddComponent<DodgeCounter>();
        button = world.CreateObject("DodgeButton")->AddComponent<CooldownBtn>();
    }
    // Down and up each get a frame of their own. Without the frame after the release, the next
    // Press might not count as a new one.
    void Press() {
        GetParam().press(input, true);
        Frames(1);
        GetParam().press(input, false);
        Frames(1);
    }
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    DodgeCounter* counter = nullptr;
    CooldownBtn* button = nullptr;
};

TEST_P(DodgeKeysCooldown, ASecondPressDuringTheCooldownDoesNotDodge) {
    Frames(1);
    Press();
    EXPECT_EQ(counter->dodges, 1) << "one press, one dodge";
    Seconds(1);
    Press();
    EXPECT_EQ(counter->dodges, 1) << "pressed a second into the three-second cooldown";
    // Together with the second before, 3.1 seconds have passed since the first dodge, just over
    // the cooldown of three. The refused press at one second must not have started the wait again,
    // or this one would be refused too.
    Seconds(2.1f);
    Press();
    EXPECT_EQ(counter->dodges, 2) << "pressed once the cooldown was over";
}

// Each case supplies its own function for sending down and up, so one test body serves keys and
// pad alike.
INSTANTIATE_TEST_SUITE_P(
    Presses, DodgeKeysCooldown,
    testing::Values(DodgePress{"LKey", [](engine::InputSystem& in, bool down) { Key(in, KeyCode::L, down); }},
                    DodgePress{"BoundKey", [](engine::InputSystem& in, bool down) { Key(in, KeyCode::Q, down); }},
                    DodgePress{"PadB", [](engine::InputSystem& in, bool down) { PadB(in, down); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
