// The input module: one pump for every SDL event, the device states and the action table.
#pragma once

#include <SDL_events.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/System.h"
#include "engine/KeyCode.h"
#include "engine/input/InputActions.h"
#include "engine/input/PadButton.h"
#include "engine/input/Pointer.h"

namespace engine {

class Gamepads;
class Keyboard;
class Pointers;

/// Reads every SDL event at the start of the frame, keeps the keyboard, pad and pointer states
/// for the whole frame (Update, LateUpdate, OnGUI all see the same edges, also at time scale 0)
/// and passes each event on to the listeners, such as the window.
class InputSystem : public System {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    explicit InputSystem(World& world);
    ~InputSystem() override;

    /// Starts SDL's controller and event subsystems so the pump reads real devices; pads
    /// already plugged in arrive as plug events. False, with a logged error, when SDL refuses.
    bool OpenDevices();
    /// Calls `listener` with every event the pump reads, after the input states took it.
    int AddEventListener(EventListener listener);
    /// Removes a listener by the number AddEventListener returned; safe from inside a listener.
    void RemoveEventListener(int id);
    /// Hands an event to the next frame's pump as if SDL had sent it (tests, replays).
    void QueueEvent(const SDL_Event& event);

    /// Forgets last frame's edges, then pumps the queued events and SDL's.
    void BeginFrame(World& world) override;

    /// True while the key is down, as of this frame.
    bool KeyHeld(KeyCode key) const;
    /// True when the key went down this frame.
    bool KeyPressed(KeyCode key) const;
    /// True when the key went up this frame.
    bool KeyReleased(KeyCode key) const;
    /// Pads that are connected (or have sent events).
    int PadCount() const;
    /// The device of the latest key press, pad press or stick push, or finger touch (keys at first).
    InputDevice LastDevice() const { return lastDevice_; }
    /// True while the button is down on some pad.
    bool PadHeld(PadButton button) const;
    /// Pointers down now or released this frame.
    const std::vector<Pointer>& ActivePointers() const;
    /// This frame's pointer downs, moves and ups in the order they happened.
    const std::vector<PointerEvent>& PointerEvents() const;
    /// The pointer with this id, or null.
    const Pointer* FindPointer(int id) const;
    /// Where the mouse or the last touch was last seen, in window coordinates.
    std::optional<Vec2> LastPointerPosition() const;
    /// Sets how window positions map into the game's view (the window's letterbox); none
    /// keeps them as they are.
    void SetViewMapping(ViewMapping mapping);

    /// The device states themselves, for the engine's own modules (their headers are private).
    const Keyboard& Keys() const { return *keyboard_; }
    const Gamepads& Pads() const { return *pads_; }
    /// The action table; edit it to rebind.
    InputActions& Actions() { return actions_; }
    const InputActions& Actions() const { return actions_; }

    /// True while a source of the action is down (a stick past the press threshold).
    bool ActionHeld(std::string_view action) const;
    /// True when a source of the action went down this frame.
    bool ActionPressed(std::string_view action) const;
    /// True when a source of the action went up this frame.
    bool ActionReleased(std::string_view action) const;
    /// 0..1: 1 for a held key or button, else how far a stick drives it beyond the dead zone.
    float ActionValue(std::string_view action) const;
    /// -1..1 for an axis of the table; an action's value for a plain action name.
    float Axis(std::string_view axis) const;
    /// True while any key, pad button or pointer is down, or when one went down this frame.
    bool AnyKey() const;

private:
    enum class Edge { Held, Pressed, Released };
    const InputAction* Lookup(std::string_view name) const;
    bool Read(std::string_view name, Edge edge) const;
    bool Test(const InputAction& action, Edge edge) const;
    bool TestKeysAndButtons(const InputAction& action, Edge edge) const;
    float StickValue(const InputAction& action, bool previous) const;
    void Dispatch(const SDL_Event& event);

    struct Listener {
        int id;
        EventListener call;
    };
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Gamepads> pads_;
    std::unique_ptr<Pointers> pointers_;
    InputActions actions_ = InputActions::Defaults();
    std::vector<SDL_Event> queued_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    bool ownsControllerSubsystem_ = false;
    InputDevice lastDevice_ = InputDevice::Keyboard;
    mutable std::set<std::string, std::less<>> unknownNames_;
};

}  // namespace engine
