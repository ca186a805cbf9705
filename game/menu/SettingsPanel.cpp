// The volumes scale the sound switches' levels; a switch that is off stays silent.
#include "menu/SettingsPanel.h"

#include "audio/SoundManager.h"
#include "engine/Device.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "gameflow/GameMode.h"
#include "gameflow/GameSettings.h"
#include "gameflow/GlobalValue.h"
#include "localisation/Localisation.h"

namespace {

// Saves each setting as its control changes, applies the effect where one is made here, and
// redraws the labels from what is saved. The switches share one path: Toggle flips the stored
// flag, an effect may follow, and Refresh comes after it so the label shows the new value. The
// volume handlers leave the labels alone, since no label shows a volume.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

std::string OnOff(bool on, const engine::Object* context) { return Localisation::GetString(on ? "on" : "off", context); }

// The default is what an unsaved flag counts as: with true, the first press stores false. It must
// agree with what the label's getter assumes, or that first press would seem to do nothing.
void Toggle(const char* key, bool defaultValue) {
    SoundManager::Click();
    GameSettings::SetFlag(key, !GameSettings::Flag(key, defaultValue));
}

}  // namespace

void SettingsPanel::Refresh() {
    if (engine::Slider* s = musicSlider.Get()) s->value = GameSettings::MusicVolume();
    if (engine::Slider* s = soundSlider.Get()) s->value = GameSettings::SoundVolume();
    const engine::Object* self = &GetObject();
    Write(fullScreenState, OnOff(GameSettings::FullScreen(), self));
    // No stored language means the device's is followed. The two language names are fixed text,
    // each in its own language, so a player can find theirs whatever is shown.
    const auto language = GameSettings::Language();
    Write(languageState, !language ? Localisation::GetString("language_device", self)
                                   : std::string(*language == engine::SystemLanguage::French ? "Français" : "English"));
    Write(shakeState, OnOff(GameSettings::ScreenShake(), self));
    Write(timerState, OnOff(GameSettings::SpeedrunTimer(), self));
    Write(coyoteState, OnOff(GameSettings::CoyoteTime(), self));
    Write(bufferState, OnOff(GameSettings::JumpBuffer(), self));
}

void SettingsPanel::SetMusicVolume(float value) {
    GameSettings::MusicVolume(value);
    SoundManager::SetMusicOn(GlobalValue::isMusic);
}

void SettingsPanel::SetSoundVolume(float value) {
    GameSettings::SoundVolume(value);
    // The saved volume is read back, so what is heard is what was stored. With sound off, the
    // value is only kept.
    if (GlobalValue::isSound) SoundManager::SoundVolume(GameSettings::SoundVolume());
}

void SettingsPanel::ToggleFullScreen() {
    Toggle(GameSettings::kFullScreen, true);
    const GameMode* mode = GameMode::Instance.Get();
    const int width = mode ? static_cast<int>(mode->screenResolution.x) : 1280;
    const int height = mode ? static_cast<int>(mode->screenResolution.y) : 720;
    // The flag is read after Toggle has flipped it; the size falls back to 1280 by 720 without a
    // GameMode.
    engine::Device::SetResolution(width, height, GameSettings::FullScreen());
    Refresh();
}

void SettingsPanel::NextLanguage() {
    SoundManager::Click();
    GameSettings::NextLanguage();
    GameSettings::ApplyLanguage();
    // The loaded texts are dropped after the new language is applied and before the scene reloads.
    // Refresh is not needed, as the reload brings up the menu afresh.
    Localisation::Unload();
    GetWorld().Scenes().Load(GetWorld().Scenes().ActiveName());
}

void SettingsPanel::ToggleScreenShake() {
    Toggle(GameSettings::kScreenShake, true);
    GameSettings::ApplyScreenShake();
    Refresh();
}

void SettingsPanel::ToggleSpeedrunTimer() {
    Toggle(GameSettings::kSpeedrunTimer, false);
    Refresh();
}

void SettingsPanel::ToggleCoyoteTime() {
    Toggle(GameSettings::kCoyoteTime, false);
    Refresh();
}

void SettingsPanel::ToggleJumpBuffer() {
    Toggle(GameSettings::kJumpBuffer, false);
    Refresh();
}

ENGINE_CLASS(SettingsPanel, engine::Behaviour) {
    FIELD(musicSlider);
    FIELD(soundSlider);
    FIELD(fullScreenState);
    FIELD(languageState);
    FIELD(shakeState);
    FIELD(timerState);
    FIELD(coyoteState);
    FIELD(bufferState);
    METHOD(SetMusicVolume);
    METHOD(SetSoundVolume);
    METHOD(ToggleFullScreen);
    METHOD(NextLanguage);
    METHOD(ToggleScreenShake);
    METHOD(ToggleSpeedrunTimer);
    METHOD(ToggleCoyoteTime);
    METHOD(ToggleJumpBuffer);
    METHOD(Refresh);
}
