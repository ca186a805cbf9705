// Applies the app settings at start and draws the frame-time overlay.
#include "gameflow/GameMode.h"

#include "audio/SoundManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Gui.h"
#include "gameflow/GameSettings.h"
#include "gameflow/GlobalValue.h"

// Applies the frame rate and resolution once at start, draws a small overlay with frame time and
// display size, and opens the web links. The object survives scene loads, so the smoothed frame
// time carries on from one scene to the next. The store link also pays a single reward, remembered
// through GlobalValue.
engine::Ref<GameMode> GameMode::Instance;

void GameMode::Awake() {
    Instance = this;
    GetWorld().DontDestroyOnLoad(&GetObject());
}

void GameMode::Start() {
    engine::Device::SetTargetFrameRate(setFPS);
    if (setScreenResolution)
        engine::Device::SetResolution(static_cast<int>(screenResolution.x), static_cast<int>(screenResolution.y),
                                      GameSettings::FullScreen());
}

// Gives milliseconds with one decimal and whole frames per second: 0.02 becomes "20.0 ms (50
// fps)".
std::string GameMode::FrameTimeText(float seconds) {
    // No frame measured yet reads as 0 fps rather than an infinite rate.
    const std::string fps = seconds > 0 ? engine::Format::FormatFixed(1.0f / seconds, 0) : "0";
    return engine::Format::FormatFixed(seconds * 1000.0f, 1) + " ms (" + fps + " fps)";
}

void GameMode::OnGUI() {
    if (!showInfor) return;
    // Moves a tenth of the way towards the latest frame time, which steadies the reading. From 0
    // with steady frames of 0.020 s it goes 0.002, 0.0038 and so on, so the overlay needs some
    // frames to settle. Unscaled time keeps it true when the game's time scale changes.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    // Two percent of the screen height, multiplied before the integer division to lose less: 1080
    // gives 21, where dividing first would give 20.
    const int lineHeight = engine::Device::ScreenHeight() * 2 / 100;
    const auto width = static_cast<float>(engine::Device::ScreenWidth());
    const auto height = static_cast<float>(lineHeight);
    engine::Gui::Label({0, 0, width, height}, FrameTimeText(deltaTime), lineHeight, engine::Color::White());
    const engine::Resolution current = engine::Device::CurrentDisplayResolution();
    engine::Gui::Label({250, 0, width, height}, std::to_string(current.width) + "x" + std::to_string(current.height),
                       lineHeight, engine::Color::White());
}

void GameMode::OpenFacebook() { engine::Device::OpenUrl(facebookLink); }

void GameMode::OpenGooglePlayLink() { engine::Device::OpenUrl(androidLink); }

void GameMode::OpenStoreLink() {
    engine::Device::OpenUrl(androidLink);
    // The page opens every time, but the coins are paid only while this saved flag is unset; it is
    // set below once they are added.
    if (GlobalValue::isOpenRateButton()) return;
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + rateRewarded);
    if (SoundManager* sound = SoundManager::Instance.Get()) SoundManager::PlaySfx(sound->soundPurchased);
    GlobalValue::isOpenRateButton(true);
}

ENGINE_CLASS(GameMode, engine::Behaviour) {
    FIELD(showInfor);
    FIELD(setFPS);
    FIELD(setScreenResolution);
    FIELD(screenResolution);
    FIELD(deltaTime);
    FIELD(facebookLink);
    FIELD(androidLink);
    FIELD(iosLink);
    FIELD(rateRewarded);
    FIELD(showPassLevelButton);
    METHOD(OpenFacebook);
    METHOD(OpenStoreLink);
    METHOD(OpenGooglePlayLink);
}
