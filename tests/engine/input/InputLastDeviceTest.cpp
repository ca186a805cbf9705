// The device the player used last: keys at first, then whichever of a key, a pad button, a
// stick pushed well past its drift, or a finger went down most recently.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {

using engine::InputDevice;

// Turns one letter of a case string into an SDL event. Fields that a kind does not set stay zero,
// and an unknown letter gives an event of type 0.
SDL_Event Event(char kind) {
    SDL_Event e{};
    switch (kind) {
        case 'k': e.type = SDL_KEYDOWN, e.key.keysym.scancode = SDL_SCANCODE_A; break;
        case 'u': e.type = SDL_KEYUP, e.key.keysym.scancode = SDL_SCANCODE_A; break;
        case 'b': e.type = SDL_CONTROLLERBUTTONDOWN, e.cbutton.which = 3, e.cbutton.button = SDL_CONTROLLER_BUTTON_A; break;
        // Axis values run from -32768 to 32767, so this is about 92 percent of a full push, and
        // the 3000 used for 'd' is about 9 percent.
        case 's': e.type = SDL_CONTROLLERAXISMOTION, e.caxis.which = 3, e.caxis.axis = 0, e.caxis.value = -30000; break;
        case 'd': e.type = SDL_CONTROLLERAXISMOTION, e.caxis.which = 3, e.caxis.axis = 0, e.caxis.value = 3000; break;
        case 'f': e.type = SDL_FINGERDOWN, e.tfinger.touchId = 1, e.tfinger.fingerId = 0, e.tfinger.x = 0.5f, e.tfinger.y = 0.5f; break;
        case 'm': e.type = SDL_MOUSEMOTION, e.motion.x = 10, e.motion.y = 10; break;
        default: break;
    }
    return e;
}

struct DeviceCase {
    const char* name;
    // With an empty string the loop runs no frame, so the case checks the starting device.
    std::string events;  // one frame each
    InputDevice last;
};

class LastDevice : public testing::TestWithParam<DeviceCase> {};

TEST_P(LastDevice, FollowsTheLatestDeliberateInput) {
    engine::World world;
    auto& input = world.GetSystem<engine::InputSystem>();
    EXPECT_EQ(engine::Input::LastDevice(), InputDevice::Keyboard);
    // Stepping after each letter puts the events in separate frames, so the last one that counts
    // decides the result.
    for (char kind : GetParam().events) {
        input.QueueEvent(Event(kind));
        world.Step(1 / 60.0f);
    }
    EXPECT_EQ(input.LastDevice(), GetParam().last);
}

// "fd" stays on Touch because the small stick value is taken as drift. In "bum" the key release
// and the mouse motion follow a pad button without taking over from it, so letting go of a key
// does not count as choosing the keyboard.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastDevice,
    testing::Values(DeviceCase{"NothingYet", "", InputDevice::Keyboard},
                    DeviceCase{"Finger", "f", InputDevice::Touch},
                    DeviceCase{"PadButtonAfterAFinger", "fb", InputDevice::Pad},
                    DeviceCase{"StickPush", "s", InputDevice::Pad},
                    DeviceCase{"StickDriftIsNotAChoice", "fd", InputDevice::Touch},
                    DeviceCase{"KeyAfterThePad", "bk", InputDevice::Keyboard},
                    DeviceCase{"KeyReleaseAndMouseMoveChangeNothing", "bum", InputDevice::Pad}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
