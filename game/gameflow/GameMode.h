// App-wide settings: frame rate, screen resolution, the frame-time overlay and the store links.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"

class GameMode : public engine::Behaviour {
public:
    static engine::Ref<GameMode> Instance;

    bool showInfor = true;
    int setFPS = 60;
    bool setScreenResolution = true;
    engine::Vec2 screenResolution{1280, 720};
    /// Smoothed frame time shown by the overlay.
    float deltaTime = 0;
    std::string facebookLink;
    std::string androidLink;
    std::string iosLink;
    int rateRewarded = 200;
    bool showPassLevelButton = false;

    void OpenFacebook();
    /// Opens the store page; the first time ever it also grants rateRewarded coins.
    void OpenStoreLink();
    void OpenGooglePlayLink();

    /// The overlay's frame-time line for a frame time in seconds, e.g. "16.7 ms (60 fps)".
    static std::string FrameTimeText(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;
};
