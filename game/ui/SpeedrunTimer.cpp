// Counts while the game flow is playing; hidden unless the setting is on.
#include "ui/SpeedrunTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.h"
#include "gameflow/GameManager.h"
#include "gameflow/GameSettings.h"

std::string SpeedrunTimer::Format(float seconds) {
    // Rounds to whole hundredths before splitting, so carries reach the minutes: 59.996 gives 6000
    // and prints "1:00.00", not "0:60.00". Negative times print as zero.
    const long centis = std::lround(std::max(seconds, 0.0f) * 100);
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld.%02ld", centis / 6000, centis / 100 % 60, centis % 100);
    return out;
}

void SpeedrunTimer::Start() {
    text = GetComponent<engine::Text>();
    // Deactivates the whole object, not just the text.
    if (!GameSettings::SpeedrunTimer()) GetObject().SetActive(false);
}

void SpeedrunTimer::Update() {
    const GameManager* game = GameManager::Instance.Get();
    // Adds frame time only in the Playing state; the text below is rewritten in every state.
    if (game && game->State == GameManager::GameState::Playing) elapsed += engine::Time::DeltaTime();
    if (engine::Text* t = text.Get()) t->text = Format(elapsed);
}

ENGINE_CLASS(SpeedrunTimer, engine::Behaviour) { VALUE(elapsed); }
