// Opening pauses by time scale; while the panel is up nothing else may resume the game.
#include "triggers/Tutorial.h"

#include "contracts/IHeroTransit.h"
#include "contracts/IMenuManager.h"
#include "contracts/IPlayer.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"

engine::Ref<Tutorial> Tutorial::Instance;

void Tutorial::Start() {
    Instance = this;
    if (engine::Object* panel = Panel.Get()) panel->SetActive(false);
}

bool Tutorial::IsOpen() const {
    const engine::Object* panel = Panel.Get();
    return panel && panel->ActiveSelf();
}

void Tutorial::Open(engine::Asset<engine::Sprite> image) {
    const GameManager* game = GameManager::Instance.Get();
    if (IPlayer* hero = game ? game->Player() : nullptr)
        if (auto* transit = hero->GetObject().GetComponent<IHeroTransit>()) transit->StopHorizontalSpeed();
    SoundManager::PlaySfx(sound);
    if (engine::Image* picture = ImageTut.Get()) picture->sprite = image;
    if (engine::Object* panel = Panel.Get()) panel->SetActive(true);
    engine::Time::SetTimeScale(0);
}

void Tutorial::Close() {
    if (engine::Object* panel = Panel.Get()) panel->SetActive(false);
    const IMenuManager* menu = GetWorld().FindObjectOfType<IMenuManager>();
    const engine::Object* pause = menu ? menu->PausePanel() : nullptr;
    if (!pause || !pause->ActiveInHierarchy()) engine::Time::SetTimeScale(1);
}

void Tutorial::LateUpdate() {
    // A pause toggle pressed while the panel is up would otherwise run the game behind it.
    if (IsOpen() && engine::Time::TimeScale() != 0) engine::Time::SetTimeScale(0);
}

ENGINE_CLASS(Tutorial, engine::Behaviour) {
    FIELD(ImageTut);
    FIELD(Panel);
    FIELD(sound);
    METHOD(Close);
    VALUE(IsOpen);
}
