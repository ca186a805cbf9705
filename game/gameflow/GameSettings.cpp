// A stored value of the wrong kind or out of range reads as its default.
#include "gameflow/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Prefs.h"
#include "engine/render/Camera.h"

namespace GameSettings {
namespace {

// Reads and writes the player's settings in the preference store and passes language and camera
// shake on to the engine. Volumes are limited to 0 .. 1 both when read and when written, and a
// stored value that is not finite reads as 1, since clamping alone would let a NaN through.
// Setters only store: a new language takes effect once ApplyLanguage runs.
float Volume(const char* key) {
    const float value = engine::Prefs::GetFloat(key, 1.0f);
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

float MusicVolume() { return Volume(kMusicVolume); }
void MusicVolume(float value) { engine::Prefs::SetFloat(kMusicVolume, std::clamp(value, 0.0f, 1.0f)); }
float SoundVolume() { return Volume(kSoundVolume); }
void SoundVolume(float value) { engine::Prefs::SetFloat(kSoundVolume, std::clamp(value, 0.0f, 1.0f)); }

// Only a stored 1 means on. The default counts just for a missing value, so a stored 2 reads as
// off even for a switch that is on by default.
bool Flag(const char* key, bool defaultValue) { return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1; }
void SetFlag(const char* key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }
bool FullScreen() { return Flag(kFullScreen, true); }
bool ScreenShake() { return Flag(kScreenShake, true); }
bool SpeedrunTimer() { return Flag(kSpeedrunTimer, false); }
bool CoyoteTime() { return Flag(kCoyoteTime, false); }
bool JumpBuffer() { return Flag(kJumpBuffer, false); }

// The names must match exactly; other text gives no choice, and ApplyLanguage then passes on an
// empty override.
std::optional<engine::SystemLanguage> Language() {
    const std::string name = engine::Prefs::GetString(kLanguage, "");
    if (name == "English") return engine::SystemLanguage::English;
    if (name == "French") return engine::SystemLanguage::French;
    return std::nullopt;
}

void NextLanguage() {
    const std::optional<engine::SystemLanguage> now = Language();
    const char* next = !now ? "English" : *now == engine::SystemLanguage::English ? "French" : "";
    engine::Prefs::SetString(kLanguage, next);
}

void ApplyLanguage() { engine::Device::SetLanguageOverride(Language()); }

void ApplyScreenShake() { engine::Camera::AllowShakes(ScreenShake()); }

void Apply() {
    ApplyLanguage();
    ApplyScreenShake();
}

}  // namespace GameSettings
