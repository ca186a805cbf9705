// The hero's own polling of the keyboard and pads at the start of its frame pass.
#pragma once

#include "gameflow/DefaultValue.h"
#include "contracts/PlayerCommands.h"

namespace PlayerKeyboard {

/// The key bindings in use: the defaults object's, else the level scene's keyboard defaults;
/// null when the scene has neither (then only the fixed keys and the pads drive the hero).
const KeyBindings* Bindings();

/// One frame of polling: bound keys, the arrows, L and the pad actions onto the hero's
/// commands. Reads no flow state; the hero's own guards apply.
void Poll(PlayerCommands& player);

/// True when a held normal-dart control fires again this frame: only with the defaults
/// object's hold-to-fire dart type.
bool RepeatsHeldNormalDart(bool isHoldNormalBullet);

}  // namespace PlayerKeyboard
