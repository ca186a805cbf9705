// Game controllers: plugging, unplugging and the combined button and axis state.
#include "input/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

// Merges all connected controllers into one set of buttons and axes. Apply routes SDL events to a
// record per pad, and the queries combine those records. BeginFrame must run before a frame's
// events are applied, because it clears the press and release flags and saves the axes for
// comparison. The button and axis enums must keep SDL's numbering, since SDL's raw numbers index
// the same arrays.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(static_cast<int>(PadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX);
static_assert(static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

Gamepads::~Gamepads() { CloseAll(); }

void Gamepads::CloseAll() {
    // After SDL_Quit the controllers are gone already; closing them again would touch freed memory.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (Pad& pad : pads_)
            if (pad.controller) SDL_GameControllerClose(pad.controller);
    // Records are dropped even when SDL has shut down, so a second call finds nothing to close.
    pads_.clear();
}

void Gamepads::BeginFrame() {
    pressed_.reset();
    released_.reset();
    for (int i = 0; i < kAxes; ++i) previousAxes_[i] = Axis(static_cast<PadAxis>(i));
}

void Gamepads::Apply(const SDL_Event& event) {
    switch (event.type) {
        // For this event "which" is a device index; the other events carry an instance id.
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetButton(PadOf(event.cbutton.which), event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Dividing by 32767 takes the lowest raw value, -32768, slightly past -1, hence the
            // max.
            if (event.caxis.axis < kAxes)
                PadOf(event.caxis.which).axes[event.caxis.axis] = std::max(-1.0f, event.caxis.value / 32767.0f);
            break;
        default: break;
    }
}

// Creates the record on first use, so an event from an unknown id still has somewhere to go.
Gamepads::Pad& Gamepads::PadOf(SDL_JoystickID id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return pad;
    Pad& pad = pads_.emplace_back();
    pad.id = id;
    return pad;
}

void Gamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Could not open game controller " + std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    Pad& pad = PadOf(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
    if (pad.controller)
        SDL_GameControllerClose(controller);  // already open: SDL reports pads plugged in before start-up too
    else
        pad.controller = controller;
}

void Gamepads::Remove(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    if (it == pads_.end()) return;
    // Releasing held buttons before the erase records them in released_; otherwise they would
    // vanish without a release.
    for (int b = 0; b < kButtons; ++b) SetButton(*it, b, false);
    if (it->controller) SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

void Gamepads::SetButton(Pad& pad, int button, bool down) {
    // Repeated states are ignored, so only real changes set a flag. A press and release within one
    // frame sets both.
    if (button < 0 || button >= kButtons || pad.held[button] == down) return;
    pad.held[button] = down;
    (down ? pressed_ : released_)[button] = true;
}

bool Gamepads::Held(PadButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [button](const Pad& pad) { return pad.held[Index(button)]; });
}

bool Gamepads::AnyDown() const {
    // Checking pressed_ too catches a tap that ended within the same frame.
    return pressed_.any() ||
           std::any_of(pads_.begin(), pads_.end(), [](const Pad& pad) { return pad.held.any(); });
}

float Gamepads::Axis(PadAxis axis) const {
    const int i = static_cast<int>(axis);
    if (i < 0 || i >= kAxes) return 0;
    float strongest = 0;
    // The largest deflection wins and keeps its sign: -0.8 beats 0.5. On a tie the earlier pad is
    // kept.
    for (const Pad& pad : pads_)
        if (std::abs(pad.axes[i]) > std::abs(strongest)) strongest = pad.axes[i];
    return strongest;
}

float Gamepads::PreviousAxis(PadAxis axis) const {
    const int i = static_cast<int>(axis);
    return i < 0 || i >= kAxes ? 0 : previousAxes_[i];
}

}  // namespace engine
