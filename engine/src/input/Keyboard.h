// Keyboard state built from key events: what is held now and what changed this frame.
#pragma once

#include <SDL_events.h>

#include <bitset>

#include "engine/KeyCode.h"

namespace engine {

/// Every key by scancode: held now, pressed this frame, released this frame.
class Keyboard {
public:
    /// Starts a frame: this frame's presses and releases are forgotten, held keys stay held.
    void BeginFrame();
    /// Applies a key event; autorepeats and other events are ignored.
    void Apply(const SDL_Event& event);

    /// True while the key is down.
    bool Held(KeyCode key) const { return Test(held_, key); }
    /// True when the key went down this frame (also when it went up again in the same frame).
    bool Pressed(KeyCode key) const { return Test(pressed_, key); }
    /// True when the key went up this frame.
    bool Released(KeyCode key) const { return Test(released_, key); }
    /// True while some key is down or when one went down this frame.
    bool AnyDown() const { return held_.any() || pressed_.any(); }

private:
    using Keys = std::bitset<SDL_NUM_SCANCODES>;
    static bool Test(const Keys& keys, KeyCode key);

    Keys held_, pressed_, released_;
};

}  // namespace engine
