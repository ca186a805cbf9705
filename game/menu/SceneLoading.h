// Loading a scene in the background behind a progress bar and its "NN%" label.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace menu {

/// The loader's progress as the bar shows it: progress / 0.9, within 0 .. 1.
float LoadProgress(float loaderProgress);
/// The whole-number percentage of LoadProgress followed by "%".
std::string ProgressLabel(float loaderProgress);
/// Loads `name` asynchronously; every frame until it is done the bar and label (each optional)
/// show the progress. Start it on the component that owns the loading screen.
engine::Routine LoadSceneWithProgress(engine::World& world, std::string name, engine::Ref<engine::Slider> slider,
                                      engine::Ref<engine::Text> progressText);

}  // namespace menu
