// Opens its scene through the main menu's loader.
#include "menu/OpenScene.h"

#include "gameflow/GlobalValue.h"
#include "menu/MainMenuHomeScene.h"

void OpenScene::Open() {
    GlobalValue::levelPlaying = -1;
    if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get()) home->LoadScene(sceneName);
}

ENGINE_CLASS(OpenScene, engine::Behaviour) {
    FIELD(sceneName);
    METHOD(Open);
}
