// Game controllers through SDL_GameController: opened when plugged in, closed when pulled out.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <bitset>
#include <vector>

#include "engine/input/PadButton.h"

namespace engine {

/// All connected pads; buttons and axes read as one combined pad.
class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    /// Starts a frame: forgets this frame's edges and remembers the axes for the next ones.
    void BeginFrame();
    /// Applies controller events (plug, unplug, buttons, axes); others are ignored.
    void Apply(const SDL_Event& event);
    /// Closes every pad (before the controller subsystem shuts down).
    void CloseAll();

    /// Pads that are connected (or have sent events).
    int Count() const { return static_cast<int>(pads_.size()); }
    /// True while the button is down on some pad.
    bool Held(PadButton button) const;
    /// True when the button went down on some pad this frame.
    bool Pressed(PadButton button) const { return pressed_[Index(button)]; }
    /// True when the button went up on some pad this frame (unplugging a pad releases it).
    bool Released(PadButton button) const { return released_[Index(button)]; }
    /// True while some button is down or when one went down this frame.
    bool AnyDown() const;
    /// The axis of the pad that pushes it furthest: -1..1 for sticks, 0..1 for triggers.
    float Axis(PadAxis axis) const;
    /// The same reading at the end of the previous frame.
    float PreviousAxis(PadAxis axis) const;

private:
    static constexpr int kButtons = SDL_CONTROLLER_BUTTON_MAX;
    static constexpr int kAxes = SDL_CONTROLLER_AXIS_MAX;
    using Buttons = std::bitset<kButtons>;
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;  ///< Null for pads known only from their events.
        Buttons held;
        std::array<float, kAxes> axes{};
    };
    static int Index(PadButton button) { return static_cast<int>(button); }
    Pad& PadOf(SDL_JoystickID id);
    void Open(int deviceIndex);
    void Remove(SDL_JoystickID id);
    void SetButton(Pad& pad, int button, bool down);

    std::vector<Pad> pads_;
    Buttons pressed_, released_;
    std::array<float, kAxes> previousAxes_{};
};

}  // namespace engine
