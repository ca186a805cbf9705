// An illustrated story: pictures advanced by an animator trigger, each with a typed caption, a
// sound and a time to stay; then a fade and the next scene. A skip button jumps to the end.
#pragma once

#include <string>
#include <vector>

#include "contracts/ITextTyper.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameflow/SceneData.h"

class StoryComic : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<ITextTyper> textTyper;
    engine::Ref<engine::Object> textObj;
    std::string animNextScene = "next";
    float delay = 1;
    std::string nextSceneName = "MainMenu";
    engine::Ref<engine::Object> LoadingObj;
    engine::Asset<engine::AudioClip> backgroundMusic;
    std::vector<SceneData> sceneDatas;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

    /// Ends the story at once and loads the next scene.
    void Skip();
    /// Shows the loading screen and loads nextSceneName.
    void LoadScene();

protected:
    void Start() override;

private:
    engine::Routine Play();
    bool loading_ = false;
};
