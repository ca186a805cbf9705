// The menus' background loader: the scene switches once loaded, the bar fills meanwhile.
#include "menu/SceneLoading.h"

#include <algorithm>
#include <memory>

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace menu {

// Scales the loader's progress so that 0.9 counts as full, and shows it every frame until the load
// is done: 0.45 fills half the bar and reads "50%".
float LoadProgress(float loaderProgress) { return std::clamp(loaderProgress / 0.9f, 0.0f, 1.0f); }

std::string ProgressLabel(float loaderProgress) {
    return std::to_string(static_cast<int>(LoadProgress(loaderProgress) * 100)) + "%";
}

// The name is taken by value because the routine outlives the call; both widgets are looked up
// anew each frame, since they may disappear during the load.
engine::Routine LoadSceneWithProgress(engine::World& world, std::string name, engine::Ref<engine::Slider> slider,
                                      engine::Ref<engine::Text> progressText) {
    std::shared_ptr<const engine::AsyncLoad> load = world.Scenes().LoadAsync(name);
    while (!load->isDone) {
        if (engine::Slider* bar = slider.Get()) bar->value = LoadProgress(load->progress);
        if (engine::Text* label = progressText.Get()) label->text = ProgressLabel(load->progress);
        co_await engine::NextFrame();
    }
}

}  // namespace menu
