// Fades of sprites, tile layers, interface graphics and canvas groups, as routines.
//
//   StartRoutine(FadeTo(*sprite, Color::White(), 0.5f));
//   StartRoutine(FadeAlpha(*group, 0, 1));
//
// A fade runs on the component that starts it: its StopAllRoutines (or StopRoutine with the
// handle) stops the fade where it is. It goes linearly from the value the target has when it
// starts to the given one, in game time (frozen while paused), and ends if the target dies.
#pragma once

#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {

class CanvasGroup;
class Graphic;
class SpriteRenderer;
class TileLayer;

/// Fades the whole colour, alpha included, over `duration` seconds (0 sets it at once).
Routine FadeTo(SpriteRenderer& target, Color to, float duration);
Routine FadeTo(TileLayer& target, Color to, float duration);
/// Interface images and texts.
Routine FadeTo(Graphic& target, Color to, float duration);

/// Fades only the alpha; the colour channels are left as they are.
Routine FadeAlpha(SpriteRenderer& target, float alpha, float duration);
Routine FadeAlpha(TileLayer& target, float alpha, float duration);
Routine FadeAlpha(Graphic& target, float alpha, float duration);
Routine FadeAlpha(CanvasGroup& target, float alpha, float duration);

}  // namespace engine
