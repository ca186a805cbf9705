// The splash's wait and load.
#include "menu/FlashScene.h"

#include "menu/SceneLoading.h"

// Start launches one routine that waits for delay seconds, then hands the scene name, slider and
// text to the shared loader.
void FlashScene::Start() { StartRoutine(LoadAfterDelay()); }

engine::Routine FlashScene::LoadAfterDelay() {
    co_await engine::Wait(delay);
    co_await menu::LoadSceneWithProgress(GetWorld(), sceneLoad, slider, progressText);
}

ENGINE_CLASS(FlashScene, engine::Behaviour) {
    FIELD(sceneLoad);
    FIELD(delay);
    FIELD(slider);
    FIELD(progressText);
}
