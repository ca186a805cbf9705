// The player's settings, kept in the preference store: volumes, screen, language and the
// gameplay helpers. Movement helpers are off by default, so the hero moves as designed.
#pragma once

#include <optional>
#include <string>

#include "engine/Device.h"

namespace GameSettings {

inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kSoundVolume = "SoundVolume";
inline constexpr const char* kFullScreen = "FullScreen";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kScreenShake = "ScreenShake";
inline constexpr const char* kSpeedrunTimer = "SpeedrunTimer";
inline constexpr const char* kCoyoteTime = "CoyoteTime";
inline constexpr const char* kJumpBuffer = "JumpBuffer";

/// Music and effects loudness, 0 .. 1 (default 1).
float MusicVolume();
void MusicVolume(float value);
float SoundVolume();
void SoundVolume(float value);
/// A switch stored as 1 or 0.
bool Flag(const char* key, bool defaultValue);
void SetFlag(const char* key, bool value);
bool FullScreen();     ///< on by default
bool ScreenShake();    ///< on by default
bool SpeedrunTimer();  ///< off by default
bool CoyoteTime();     ///< off by default
bool JumpBuffer();     ///< off by default

/// The chosen language: English or French; none follows the device.
std::optional<engine::SystemLanguage> Language();
/// Device language, then English, then French, then the device again.
void NextLanguage();

/// Hands the chosen language to the device; at start and after a change.
void ApplyLanguage();
/// Allows or stops camera shakes as chosen.
void ApplyScreenShake();
/// Both, at start.
void Apply();

}  // namespace GameSettings
