// Game controllers through SDL's virtual joystick: buttons and sticks onto actions, hot-plugging.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/World.h"
#include "engine/input/InputSystem.h"

namespace {

// SDL's controller subsystem with a virtual pad; a window-less run never has focus, so pad
// events must be allowed in the background.
class InputGamepad : public testing::Test {
protected:
    // The video driver and the background hint are set before OpenDevices, so that they are in
    // place when SDL starts. A fatal failure here makes googletest skip the test body.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(input.OpenDevices());
        Plug();
    }
    void TearDown() override {
        // pad is null after Unplug, so a device that is already detached is not detached a second
        // time.
        if (pad) SDL_JoystickDetachVirtual(deviceIndex);
    }

    // The frame between attaching and looking up is required: SDL_JoystickFromInstanceID finds
    // only joysticks that are already open, and it is the input system that opens the new pad
    // during that step. The lookup goes through the instance ID because a device index is only a
    // position in SDL's current list.
    void Plug() {
        deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        Frame();  // the plug event opens the controller
        pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
        ASSERT_NE(pad, nullptr);
    }
    // Clears pad first, since the pointer must not be used once the device is gone, then runs a
    // frame so that the input system can notice the removal.
    void Unplug() {
        SDL_JoystickDetachVirtual(deviceIndex);
        pad = nullptr;
        Frame();
    }
    // Changes only the state of the virtual device; a test has to call Frame before the input
    // system reflects it.
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(pad, button, down); }
    void Stick(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(pad, axis, value); }
    // One step of the world is one input frame, the unit by which pressed and released are judged.
    void Frame() { world.Step(1 / 60.0f); }

    engine::World world;
    // Refers to a system that belongs to world, so it must stay declared after it.
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    int deviceIndex = -1;
    SDL_Joystick* pad = nullptr;
};

struct ButtonCase {
    const char* name;
    SDL_GameControllerButton button;
    const char* action;
};
// Makes googletest print the case name in its output instead of the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class InputGamepadButtons : public InputGamepad, public testing::WithParamInterface<ButtonCase> {};

TEST_P(InputGamepadButtons, DriveTheirActionForOneFramePressAndRelease) {
    const ButtonCase& c = GetParam();
    // With another pad connected, a button held there could keep the action held after this one is
    // let go.
    ASSERT_EQ(input.PadCount(), 1);
    Button(c.button, true);
    Frame();
    EXPECT_TRUE(input.ActionPressed(c.action));
    EXPECT_TRUE(input.ActionHeld(c.action));
    // Nothing changes before this second frame, so pressed must drop while held stays.
    Frame();
    EXPECT_FALSE(input.ActionPressed(c.action));
    EXPECT_TRUE(input.ActionHeld(c.action));
    Button(c.button, false);
    Frame();
    EXPECT_TRUE(input.ActionReleased(c.action));
    EXPECT_FALSE(input.ActionHeld(c.action));
}

INSTANTIATE_TEST_SUITE_P(Cases, InputGamepadButtons,
                         testing::Values(ButtonCase{"AJumps", SDL_CONTROLLER_BUTTON_A, "jump"},
                                         ButtonCase{"XSword", SDL_CONTROLLER_BUTTON_X, "sword"},
                                         ButtonCase{"YDart", SDL_CONTROLLER_BUTTON_Y, "dart"},
                                         ButtonCase{"BDodges", SDL_CONTROLLER_BUTTON_B, "dodge"},
                                         ButtonCase{"RightShoulderPowerDart", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "powerDart"},
                                         ButtonCase{"LeftShoulderGod", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "god"},
                                         ButtonCase{"StartPauses", SDL_CONTROLLER_BUTTON_START, "pause"},
                                         ButtonCase{"DPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
                                         ButtonCase{"DPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected values follow (|value| / 32768 - 0.25) / 0.75. For 16384 that is (0.5 - 0.25) /
// 0.75 = 0.333, below the press threshold; for 29491 it is (0.9 - 0.25) / 0.75 = 0.867, above it.
// A value of 6000 is about 0.18 of the travel, inside the dead zone, and gives 0.
struct StickCase {
    const char* name;
    SDL_GameControllerAxis axis;
    Sint16 value;
    const char* axisName;
    float expected;       // after the dead zone (0.25) is taken off and the rest rescaled
    const char* action;
    bool held;            // past the press threshold (0.5 of the rescaled travel)
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class InputGamepadSticks : public InputGamepad, public testing::WithParamInterface<StickCase> {};

TEST_P(InputGamepadSticks, MapOntoAxesThroughTheDeadZone) {
    const StickCase& c = GetParam();
    Stick(c.axis, c.value);
    Frame();
    EXPECT_NEAR(input.Axis(c.axisName), c.expected, 0.01f);
    EXPECT_EQ(input.ActionHeld(c.action), c.held);
    // On the first frame of a push, pressed and held must agree.
    EXPECT_EQ(input.ActionPressed(c.action), c.held);
    Stick(c.axis, 0);
    Frame();
    EXPECT_EQ(input.Axis(c.axisName), 0.0f);
    // A stick that did not pass the threshold was not held, so letting it go must not count as a
    // release.
    EXPECT_EQ(input.ActionReleased(c.action), c.held);
}

// The last row fixes the sign: SDL reports a stick pulled down as positive, while moveVertical is
// expected to be -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputGamepadSticks,
    testing::Values(StickCase{"FullLeft", SDL_CONTROLLER_AXIS_LEFTX, -32768, "move", -1, "left", true},
                    StickCase{"InsideDeadZone", SDL_CONTROLLER_AXIS_LEFTX, 6000, "move", 0, "right", false},
                    StickCase{"HalfRightIsBelowThreshold", SDL_CONTROLLER_AXIS_LEFTX, 16384, "move", 0.333f, "right", false},
                    StickCase{"MostlyRight", SDL_CONTROLLER_AXIS_LEFTX, 29491, "move", 0.867f, "right", true},
                    StickCase{"DownIsPositiveY", SDL_CONTROLLER_AXIS_LEFTY, 32767, "moveVertical", -1, "down", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Full right gives +1 and the d-pad gives -1, so the sum is 0. If one source simply won over the
// other, the axis would read 1 or -1.
TEST_F(InputGamepad, StickAndKeysCombineOnOneAxis) {
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frame();
    EXPECT_EQ(input.Axis("move"), 0.0f) << "right by stick, left by d-pad";
}

TEST_F(InputGamepad, HotPlugRemoveReleasesAndReplugWorks) {
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frame();
    ASSERT_TRUE(input.ActionHeld("jump"));
    // The pad goes away with A and the stick still held. Unplug runs one frame, so the checks
    // below see the very frame in which the releases are due.
    Unplug();
    EXPECT_EQ(input.PadCount(), 0);
    EXPECT_TRUE(input.ActionReleased("jump"));
    EXPECT_TRUE(input.ActionReleased("left"));
    EXPECT_FALSE(input.ActionHeld("jump"));
    EXPECT_EQ(input.Axis("move"), 0.0f);

    Plug();
    EXPECT_EQ(input.PadCount(), 1);
    // Uses a button not touched before, so the press cannot be a leftover from the first
    // connection.
    Button(SDL_CONTROLLER_BUTTON_B, true);
    Frame();
    EXPECT_TRUE(input.ActionPressed("dodge"));
}

TEST_F(InputGamepad, TwoPadsDriveTheSameActions) {
    // The fixture tracks only its own pad, so this test has to detach the second one itself.
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(second, 0);
    // Lets the input system open the second pad, without which the lookup below would return null.
    Frame();
    SDL_Joystick* other = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(input.PadCount(), 2);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickSetVirtualButton(other, SDL_CONTROLLER_BUTTON_A, 1);
    Frame();
    // Only the first pad lets go. The action must stay held as long as one pad still holds the
    // button.
    Button(SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(input.ActionHeld("jump")) << "the other pad still holds A";
    // Detached with A still down, so the hold has to end with the pad and not through a button
    // event from the test.
    SDL_JoystickDetachVirtual(second);
    Frame();
    EXPECT_FALSE(input.ActionHeld("jump"));
    EXPECT_EQ(input.PadCount(), 1);
}

}  // namespace
