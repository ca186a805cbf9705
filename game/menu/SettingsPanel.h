// The settings panel beyond the sound switches: volumes, full screen, language, screen shake,
// the speedrun timer and the movement helpers, each saved at once.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SettingsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Text> fullScreenState;
    engine::Ref<engine::Text> languageState;
    engine::Ref<engine::Text> shakeState;
    engine::Ref<engine::Text> timerState;
    engine::Ref<engine::Text> coyoteState;
    engine::Ref<engine::Text> bufferState;

    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    void ToggleFullScreen();
    /// Device language, English, French in turn; the menu reloads in the new language.
    void NextLanguage();
    void ToggleScreenShake();
    void ToggleSpeedrunTimer();
    void ToggleCoyoteTime();
    void ToggleJumpBuffer();
    /// Shows every setting as saved.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};
