// Shortcuts for game code to the current world's input module; all read false or zero when
// the world has no input module.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/input/PadButton.h"
#include "engine/input/Pointer.h"

namespace engine::Input {

/// True while the key is down.
bool KeyHeld(KeyCode key);
/// True when the key went down this frame.
bool KeyPressed(KeyCode key);
/// True when the key went up this frame.
bool KeyReleased(KeyCode key);
/// True while any key, pad button or pointer is down, or when one went down this frame.
bool AnyKey();

/// True while the named action is driven.
bool ActionHeld(std::string_view action);
/// True when a source of the named action went down this frame.
bool ActionPressed(std::string_view action);
/// True when a source of the named action went up this frame.
bool ActionReleased(std::string_view action);
/// The named axis from -1 to 1 ("move": left -1, right +1).
float Axis(std::string_view axis);

/// The device the player used last (keys until anything else is used).
InputDevice LastDevice();

/// Pointers down now or released this frame.
const std::vector<Pointer>& ActivePointers();
/// This frame's pointer downs, moves and ups.
const std::vector<PointerEvent>& PointerEvents();
/// Where the mouse or the last touch was last seen, in window coordinates.
std::optional<Vec2> PointerPosition();

}  // namespace engine::Input
