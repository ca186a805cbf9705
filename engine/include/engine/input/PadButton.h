// The buttons, sticks and triggers of a game controller.
#pragma once

namespace engine {

/// Pad buttons in the usual layout (A at the bottom); values are SDL's button numbers.
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
};

/// Sticks and triggers; values are SDL's axis numbers. Stick y grows downwards.
enum class PadAxis { None = -1, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

/// The kind of device the player used last: a key, a pad button or stick, or a finger.
enum class InputDevice { Keyboard, Pad, Touch };

}  // namespace engine
