// The "attempts: N" line shared by the start screen, the game-over and the level-finished panels.
#pragma once

#include <string>

#include "engine/Object.h"

namespace AttemptsText {
/// The localised "attempts", ": " and the saved attempt count.
std::string Line(const engine::Object* context);
/// The localised "level", ": " and the level being played.
std::string LevelLine(const engine::Object* context);
}  // namespace AttemptsText
