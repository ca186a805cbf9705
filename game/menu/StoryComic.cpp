// The story's pictures in order, in scaled time.
#include "menu/StoryComic.h"

#include "audio/SoundManager.h"
#include "contracts/IFader.h"
#include "localisation/Localisation.h"
#include "menu/SceneLoading.h"

namespace {

// Plays the pictures one by one in a routine, each with its caption, animation trigger, sound and
// object, and holds each for its own time before loading the next scene. The end of the story and
// a skip both go through LoadScene, where loading_ lets only the first call start a load.
void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void StoryComic::Start() { StartRoutine(Play()); }

engine::Routine StoryComic::Play() {
    SoundManager::PlayMusic(backgroundMusic, true);
    Show(textObj, false);
    Show(LoadingObj, false);
    co_await engine::Wait(delay);
    Show(textObj, true);
    for (const SceneData& picture : sceneDatas) {
        if (ITextTyper* typer = textTyper.Get()) typer->Reset(Localisation::GetString(picture.message, &GetObject()));
        if (engine::Animator* animator = anim.Get()) animator->SetTrigger(animNextScene);
        SoundManager::PlaySfx(picture.sound);
        // Nothing in this routine resumes the music, so it stays paused for the pictures that
        // follow.
        if (picture.stopBackgroundMusic)
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(true);
        Show(picture.activeObj, true);
        co_await engine::Wait(picture.sceneLengthTime);
    }
    // The two-second wait belongs to the fade; without a fader the load starts at once.
    if (IFader* fader = IFader::ScreenFader.Get()) {
        fader->Show(2);
        co_await engine::Wait(2);
    }
    LoadScene();
}

void StoryComic::Skip() {
    // Play is stopped first, or it would go on starting captions and sounds over the loading
    // screen.
    StopAllRoutines();
    LoadScene();
}

void StoryComic::LoadScene() {
    // A skip pressed again while loading, or at the end, loads only once.
    if (loading_) return;
    loading_ = true;
    Show(LoadingObj, true);
    StartRoutine(menu::LoadSceneWithProgress(GetWorld(), nextSceneName, slider, progressText));
}

ENGINE_CLASS(StoryComic, engine::Behaviour) {
    FIELD(anim);
    FIELD(textTyper);
    FIELD(textObj);
    FIELD(animNextScene);
    FIELD(delay);
    FIELD(nextSceneName);
    FIELD(LoadingObj);
    FIELD(backgroundMusic);
    FIELD(sceneDatas);
    FIELD(slider);
    FIELD(progressText);
    METHOD(Skip);
    METHOD(LoadScene);
}
