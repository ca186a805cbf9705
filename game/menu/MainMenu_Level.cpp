// A level button reads the highest level and the level's collected scrolls when it starts.
#include "menu/MainMenu_Level.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "gameflow/GlobalValue.h"
#include "menu/MainMenuHomeScene.h"

namespace {

// Start dresses one level button as locked, open or passed, from its number, the highest level
// reached and hasMap. LoadScene then records the number in levelPlaying and asks the menu
// controller to load either the manually named scene or the shared Playing scene. Without a map or
// a controller nothing is loaded.
void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

bool Visible(const engine::Ref<engine::Object>& object) {
    const engine::Object* o = object.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace

void MainMenu_Level::Start() {
    const int highest = GlobalValue::LevelHighest();
    Show(imgLock, false);
    Show(imgOpen, false);
    Show(imgPass, false);
    if (engine::Animator* anim = GetComponent<engine::Animator>()) anim->SetEnabled(levelNumber == highest);
    // With a highest level of 5, level 4 shows as passed, 5 as open and 6 as locked; a level
    // without a map is locked whatever its number.
    const bool locked = levelNumber > highest || !hasMap;
    if (engine::Button* button = GetComponent<engine::Button>()) button->interactable = !locked;

    engine::Object* text = TextLevel ? &TextLevel->GetObject() : nullptr;
    if (locked) {
        if (text) text->SetActive(false);
        Show(imgLock, true);
        Show(StarGroup, false);
    } else {
        if (text) {
            text->SetActive(true);
            TextLevel->text = std::to_string(levelNumber);
        }
        Show(StarGroup, !disableStarGroup);
        Show(imgOpen, levelNumber == highest);
        Show(imgPass, levelNumber < highest);
    }
    Show(Star1, GlobalValue::IsScrollLevelAte(levelNumber, 1));
    Show(Star2, GlobalValue::IsScrollLevelAte(levelNumber, 2));
    Show(Star3, GlobalValue::IsScrollLevelAte(levelNumber, 3));
    // Comes last because it reads the stars set just above. Visible needs active parents too, so
    // stars placed inside the group count only if the group was shown earlier; on a locked level
    // they read as hidden and the group stays off.
    if (!disableStarGroup) Show(StarGroup, Visible(Star1) || Visible(Star2) || Visible(Star3));
}

void MainMenu_Level::LoadScene() {
    if (!hasMap) return;
    // Set before the load begins, so the number is in place when the new scene starts.
    GlobalValue::levelPlaying = levelNumber;
    MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get();
    if (!home) return;
    home->LoadScene(loadSceneManual ? loadSceneManualName : std::string("Playing"));
}

ENGINE_CLASS(MainMenu_Level, engine::Behaviour) {
    FIELD(loadSceneManual);
    FIELD(loadSceneManualName);
    FIELD(levelNumber);
    FIELD(imgLock);
    FIELD(imgOpen);
    FIELD(imgPass);
    FIELD(TextLevel);
    FIELD(disableStarGroup);
    FIELD(StarGroup);
    FIELD(Star1);
    FIELD(Star2);
    FIELD(Star3);
    FIELD(hasMap);
    METHOD(LoadScene);
    VALUE(levelNumber);
}
