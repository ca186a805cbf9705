// Decides the continue when the panel opens and runs the coin offer's countdown in real time.
#include "ui/Menu_AskSaveMe.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "ui/MenuManager.h"

namespace {
// Settles a continue as soon as the panel is enabled: a saved life, or a level with unlimited
// lives, resumes play without asking. Otherwise game time stops and coins can buy lives until the
// countdown ends. Buying leads to Continue, while declining or running out of time leads to
// EndWithGameOver; both set time running again. The cost comes from GameManager, or is 100 without
// one.
int ContinueCost() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->continueCoinCost : 100;
}
}  // namespace

void Menu_AskSaveMe::OnEnable() {
    const bool noLimit = LevelMapType::Current(&LevelMapType::playerNoLimitLife);
    if (GlobalValue::SaveLives() > 0) {
        // A level with unlimited lives continues without touching the saved count.
        if (!noLimit) GlobalValue::SaveLives(GlobalValue::SaveLives() - 1);
        Continue();
        return;
    }
    if (noLimit) {
        Continue();
        return;
    }
    // Reached only when there is no life to use, so the automatic continues above never stop time.
    engine::Time::SetTimeScale(0);
    // No video service: its button stays hidden.
    if (engine::Button* video = btnWatchVideoAd.Get()) {
        video->interactable = false;
        video->GetObject().SetActive(false);
    }
    bool offered = false;
    if (engine::Button* coin = btnSaveByCoin.Get()) {
        // Having exactly the cost is enough.
        coin->interactable = GlobalValue::SavedCoins() >= ContinueCost();
        offered = coin->interactable;
    }
    // If coins cannot buy a continue there is nothing to wait for: the countdown starts at 0 and
    // the next counted Update ends the game.
    timerCountDown = offered ? timer : 0;
}

void Menu_AskSaveMe::Update() {
    GameManager* game = GameManager::Instance.Get();
    // The countdown holds still while an ad is being watched.
    if (game && game->isWatchingAd) return;
    // Real time, since the offer stops game time: ten seconds at any frame rate.
    timerCountDown -= engine::Time::UnscaledDeltaTime();
    // The cast drops the fraction, so 9.98 seconds left reads as 9.
    if (engine::Text* text = timerTxt.Get()) text->text = std::to_string(static_cast<int>(timerCountDown));
    if (engine::Image* image = timerImage.Get())
        image->fillAmount = timer > 0 ? std::clamp(timerCountDown / timer, 0.0f, 1.0f) : 0.0f;
    if (timerCountDown > 0) return;
    EndWithGameOver();
}

void Menu_AskSaveMe::Decline() {
    SoundManager::Click();
    EndWithGameOver();
}

void Menu_AskSaveMe::EndWithGameOver() {
    if (GameManager* game = GameManager::Instance.Get()) game->GameOver(true);
    engine::Time::SetTimeScale(1);
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->OpenSaveMe(false);
    // The offer is made once per scene.
    GetWorld().Destroy(this);
}

void Menu_AskSaveMe::Continue() {
    engine::Time::SetTimeScale(1);
    if (GameManager* game = GameManager::Instance.Get()) game->Continue();
}

void Menu_AskSaveMe::SaveByCoin() {
    SoundManager::Click();
    GameManager* game = GameManager::Instance.Get();
    const int cost = ContinueCost();
    // The balance is checked again at the press; too few coins leave the offer open and its
    // countdown running.
    if (GlobalValue::SavedCoins() < cost) return;
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() - cost);
    GlobalValue::SaveLives(GlobalValue::SaveLives() + (game ? game->continueLiveCount : 0));
    Continue();
}

void Menu_AskSaveMe::WatchVideoAd() { SoundManager::Click(); }

ENGINE_CLASS(Menu_AskSaveMe, engine::Behaviour) {
    FIELD(timerTxt);
    FIELD(timerImage);
    FIELD(timer);
    FIELD(timerCountDown);
    FIELD(btnSaveByCoin);
    FIELD(btnWatchVideoAd);
    METHOD(SaveByCoin);
    METHOD(WatchVideoAd);
    METHOD(Continue);
    METHOD(Decline);
}
