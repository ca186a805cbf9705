// Mouse and touches as pointers for the UI: several can be down at once.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Pointer.h"

namespace engine {

/// The mouse's left button and every finger on a touch screen.
class Pointers {
public:
    /// Starts a frame: clears the event list and drops pointers that went up last frame.
    void BeginFrame();
    /// Applies mouse and touch events; others are ignored.
    void Apply(const SDL_Event& event);
    /// Sets how window positions map into the game's view; none keeps them as they are.
    void SetViewMapping(ViewMapping mapping) { mapping_ = std::move(mapping); }

    /// This frame's downs, moves and ups in the order they happened.
    const std::vector<PointerEvent>& Events() const { return events_; }
    /// Pointers down now or released this frame.
    const std::vector<Pointer>& Active() const { return active_; }
    /// The pointer with this id, or null.
    const Pointer* Find(int id) const;
    /// True while some pointer is down or when one went down this frame.
    bool AnyDown() const;
    /// Where the mouse or the last touch was last seen, in window coordinates.
    std::optional<Vec2> LastWindowPosition() const { return lastPosition_; }

private:
    void Down(int id, Vec2 position);
    void Move(int id, Vec2 position);
    void Up(int id, Vec2 position);
    void Record(int id, PointerPhase phase, Vec2 position);
    Pointer* FindMutable(int id);
    int TouchId(std::int64_t device, std::int64_t finger, bool assign);
    void ForgetTouch(int id);
    static Vec2 TouchPosition(const SDL_TouchFingerEvent& finger);

    struct Touch {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        int id = 0;
    };
    std::vector<PointerEvent> events_;
    std::vector<Pointer> active_;
    std::vector<Touch> touches_;
    std::optional<Vec2> lastPosition_;
    ViewMapping mapping_;
};

}  // namespace engine
