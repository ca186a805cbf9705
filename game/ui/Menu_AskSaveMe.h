// The continue panel: spends a saved life at once, or offers lives for coins against a countdown.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Menu_AskSaveMe : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timerTxt;
    engine::Ref<engine::Image> timerImage;
    float timer = 10;
    float timerCountDown = 0;
    engine::Ref<engine::Button> btnSaveByCoin;
    engine::Ref<engine::Button> btnWatchVideoAd;

    /// Buys continueLiveCount lives for continueCoinCost coins and continues.
    void SaveByCoin();
    /// The rewarded-video button; no video service is part of the game.
    void WatchVideoAd();
    /// Resumes time and respawns the hero at the checkpoint.
    void Continue();
    /// Turns the offer down: the final game over at once, as when the countdown runs out.
    void Decline();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EndWithGameOver();
};
