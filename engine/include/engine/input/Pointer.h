// Mouse and touches as the UI sees them: pointer ids, what a pointer did, where it is.
#pragma once

#include <functional>

#include "engine/Vector.h"

namespace engine {

/// The pointer id of the mouse; touches get ids from 0, the lowest free one first.
inline constexpr int kMousePointerId = -1;

enum class PointerPhase { Down, Move, Up };

/// One thing a pointer did this frame.
struct PointerEvent {
    int pointerId = kMousePointerId;
    PointerPhase phase = PointerPhase::Down;
    Vec2 windowPosition;  ///< Window coordinates, origin top left, y down.
    Vec2 viewPosition;    ///< The same point in the game's view (see SetViewMapping).
};

/// A pointer that is down now or went up this frame.
struct Pointer {
    int id = kMousePointerId;
    Vec2 windowPosition;
    Vec2 viewPosition;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

/// Maps a window position into the game's (letterboxed) view.
using ViewMapping = std::function<Vec2(Vec2 windowPosition)>;

}  // namespace engine
