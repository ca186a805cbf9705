// The event pump and the action queries of the input module.
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Device.h"
#include "engine/Log.h"
#include "input/Gamepads.h"
#include "input/Keyboard.h"
#include "input/Pointers.h"

namespace engine {

namespace {
// A stick pushed this far (of 32767) is the player reaching for the pad, not drift.
constexpr int kStickPush = 16000;
}  // namespace

// Creates the three state holders and nothing more; the controller subsystem is not started until
// OpenDevices.
InputSystem::InputSystem(World&)
    : keyboard_(std::make_unique<Keyboard>()), pads_(std::make_unique<Gamepads>()), pointers_(std::make_unique<Pointers>()) {}

InputSystem::~InputSystem() {
    pads_->CloseAll();
    // SDL counts the starts of a subsystem, so a quit without a matching start of our own could
    // shut it down under another user.
    if (ownsControllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputSystem::OpenDevices() {
    // A second start would raise SDL's count twice, while the destructor lowers it once.
    if (ownsControllerSubsystem_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Input: game controllers are unavailable: ") + SDL_GetError());
        return false;
    }
    ownsControllerSubsystem_ = true;
    return true;
}

int InputSystem::AddEventListener(EventListener listener) {
    // The listener is stored under the current id and the counter moves on after the return value
    // is taken, so the caller gets the stored id.
    listeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void InputSystem::RemoveEventListener(int id) {
    // Emptied now, erased after the pump: a listener may remove itself while it runs.
    for (Listener& l : listeners_)
        if (l.id == id) l.call = nullptr;
}

// Takes effect in the next BeginFrame, ahead of the events polled from SDL.
void InputSystem::QueueEvent(const SDL_Event& event) { queued_.push_back(event); }

bool InputSystem::KeyHeld(KeyCode key) const { return keyboard_->Held(key); }
bool InputSystem::KeyPressed(KeyCode key) const { return keyboard_->Pressed(key); }
bool InputSystem::KeyReleased(KeyCode key) const { return keyboard_->Released(key); }
int InputSystem::PadCount() const { return pads_->Count(); }
bool InputSystem::PadHeld(PadButton button) const { return pads_->Held(button); }
const std::vector<Pointer>& InputSystem::ActivePointers() const { return pointers_->Active(); }
const std::vector<PointerEvent>& InputSystem::PointerEvents() const { return pointers_->Events(); }
const Pointer* InputSystem::FindPointer(int id) const { return pointers_->Find(id); }
std::optional<Vec2> InputSystem::LastPointerPosition() const { return pointers_->LastWindowPosition(); }
void InputSystem::SetViewMapping(ViewMapping mapping) { pointers_->SetViewMapping(std::move(mapping)); }

void InputSystem::BeginFrame(World&) {
    // The old edges must be cleared before events are dispatched; cleared afterwards, this frame's
    // presses would be gone before game code could ask for them.
    keyboard_->BeginFrame();
    pads_->BeginFrame();
    pointers_->BeginFrame();
    std::vector<SDL_Event> queued;
    queued.swap(queued_);  // events queued by listeners now belong to the next frame
    for (const SDL_Event& event : queued) Dispatch(event);
    // Queued events were dispatched without this test, so input can be fed through QueueEvent even
    // when SDL's event subsystem is not running.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Dispatch(event);
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.call; });
}

void InputSystem::Dispatch(const SDL_Event& event) {
    // The state is updated before the listeners run, so a listener that queries the module already
    // sees the effect of its event.
    keyboard_->Apply(event);
    pads_->Apply(event);
    pointers_->Apply(event);
    // Mouse events and releases leave the last device unchanged.
    switch (event.type) {
        case SDL_KEYDOWN: lastDevice_ = InputDevice::Keyboard; break;
        case SDL_CONTROLLERBUTTONDOWN: lastDevice_ = InputDevice::Pad; break;
        case SDL_CONTROLLERAXISMOTION:
            // The 16-bit value widens to int first, so abs of -32768 is 32768 and does not
            // overflow.
            if (std::abs(event.caxis.value) > kStickPush) lastDevice_ = InputDevice::Pad;
            break;
        case SDL_FINGERDOWN: lastDevice_ = InputDevice::Touch; break;
        default: break;
    }
    if (event.type == SDL_QUIT) Device::RequestQuit();
    // Goes by index and rereads the size because a listener may add others, which can move the
    // vector. One added during the loop also receives this event.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i].call) continue;
        // The copy also keeps the function alive when the listener removes itself and its slot is
        // emptied during the call.
        EventListener call = listeners_[i].call;  // the list may grow while it runs
        call(event);
    }
}

const InputAction* InputSystem::Lookup(std::string_view name) const {
    if (const InputAction* action = actions_.Find(name)) return action;
    // insert reports true for a new name only, so an action asked for every frame is warned about
    // once.
    if (unknownNames_.insert(std::string(name)).second)
        Log::Warning("Input: no action named \"" + std::string(name) + "\"; it reads as released");
    return nullptr;
}

// Turns one half of an axis into 0..1, rescaled so that it starts from 0 at the edge of the dead
// zone. With dead zone 0.2 and direction -1, a raw -0.6 is travel 0.6 and gives 0.4 / 0.8 = 0.5; a
// raw +0.6 is travel -0.6 and gives 0.
float InputSystem::StickValue(const InputAction& action, bool previous) const {
    if (action.axis == PadAxis::None) return 0;
    const float raw = previous ? pads_->PreviousAxis(action.axis) : pads_->Axis(action.axis);
    const float travel = raw * action.axisDirection;
    // The upper limit of 0.99 keeps the divisor 1 - deadZone above zero.
    const float deadZone = std::clamp(actions_.deadZone, 0.0f, 0.99f);
    if (travel <= deadZone) return 0;
    return std::min(1.0f, (travel - deadZone) / (1 - deadZone));
}

bool InputSystem::TestKeysAndButtons(const InputAction& action, Edge edge) const {
    // Each binding is tested by itself, so a second bound key going down counts as a press even
    // while the first is still held.
    auto keyTest = [&](KeyCode k) {
        return edge == Edge::Held ? keyboard_->Held(k) : edge == Edge::Pressed ? keyboard_->Pressed(k) : keyboard_->Released(k);
    };
    auto buttonTest = [&](PadButton b) {
        return edge == Edge::Held ? pads_->Held(b) : edge == Edge::Pressed ? pads_->Pressed(b) : pads_->Released(b);
    };
    return std::any_of(action.keys.begin(), action.keys.end(), keyTest) ||
           std::any_of(action.buttons.begin(), action.buttons.end(), buttonTest);
}

bool InputSystem::Test(const InputAction& action, Edge edge) const {
    if (TestKeysAndButtons(action, edge)) return true;
    // A stick half counts as held past the press threshold; its edges are crossings of it.
    auto pushed = [&](bool previous) {
        const float v = StickValue(action, previous);
        // The threshold applies to the rescaled value. Without v > 0, a threshold of 0 would make
        // a centred stick count as held.
        return v > 0 && v >= actions_.pressThreshold;
    };
    switch (edge) {
        case Edge::Held: return pushed(false);
        // With threshold 0.5, going from 0.3 to 0.7 is a press; going on to 0.8 is merely held,
        // since the previous frame was already past it.
        case Edge::Pressed: return pushed(false) && !pushed(true);
        case Edge::Released: return !pushed(false) && pushed(true);
    }
    return false;
}

bool InputSystem::Read(std::string_view name, Edge edge) const {
    const InputAction* action = Lookup(name);
    return action && Test(*action, edge);
}

bool InputSystem::ActionHeld(std::string_view action) const { return Read(action, Edge::Held); }
bool InputSystem::ActionPressed(std::string_view action) const { return Read(action, Edge::Pressed); }
bool InputSystem::ActionReleased(std::string_view action) const { return Read(action, Edge::Released); }

float InputSystem::ActionValue(std::string_view action) const {
    const InputAction* a = Lookup(action);
    if (!a) return 0;
    // A held key or button gives the full 1 and hides a half-pushed stick.
    return TestKeysAndButtons(*a, Edge::Held) ? 1.0f : StickValue(*a, false);
}

float InputSystem::Axis(std::string_view axis) const {
    // Both ends held at once cancel out: 1 - 1 = 0. A name that is no axis is read as an action,
    // giving 0..1, and goes through the unknown-name warning if it is neither.
    if (const InputAxis* a = actions_.FindAxis(axis)) return ActionValue(a->positive) - ActionValue(a->negative);
    return ActionValue(axis);
}

bool InputSystem::AnyKey() const { return keyboard_->AnyDown() || pads_->AnyDown() || pointers_->AnyDown(); }

}  // namespace engine
