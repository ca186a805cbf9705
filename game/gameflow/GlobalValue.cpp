// The preference keys of the saved progress with their defaults and clamps.
#include "gameflow/GlobalValue.h"

#include <algorithm>
#include <climits>

#include "engine/Prefs.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/UpgradeItemType.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

// Keeps progress in the preference store behind pairs of functions with one name: without a value
// they read, with one they write. The statics here are not saved and start afresh with each run.
// Two of them steer stored data: levelPlaying selects the level whose scrolls are recorded, and
// normalBulletLimited is the base of the limit that Bullets applies.
bool GlobalValue::isFirstOpenMainMenu = true;
int GlobalValue::levelPlaying = -1;
int GlobalValue::normalBulletLimited = 6;
bool GlobalValue::isSound = true;
bool GlobalValue::isMusic = true;
bool GlobalValue::isBackFromLevel = false;
const std::string GlobalValue::WorldReached = "WorldReached";
const std::string GlobalValue::Coins = "Coins";
const std::string GlobalValue::Character = "Character";
const std::string GlobalValue::ChoosenCharacterID = "choosenCharacterID";
const std::string GlobalValue::ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

namespace {
// Level 3 and scroll 2 give "AteScroll32". The format is part of the saved data, so changing it
// would leave earlier records unread.
std::string ScrollKey(int level, int scrollID) { return "AteScroll" + std::to_string(level) + std::to_string(scrollID); }
}  // namespace

int GlobalValue::SavedCoins() {
    // The fallback is not stored, so until coins are first written the answer depends on whether a
    // defaults object exists.
    DefaultValue* defaults = DefaultValue::Instance.Get();
    return GetInt(Coins, defaults ? defaults->defaultCoin : 99999);
}
void GlobalValue::SavedCoins(int value) { SetInt(Coins, value); }

int GlobalValue::SaveLives() { return GetInt("SaveLives", 6); }
void GlobalValue::SaveLives(int value) { SetInt("SaveLives", std::max(value, 0)); }

// Clamped on reading, so a larger stored count is kept and shows once the limit grows: a stored 8
// reads as 6 under a limit of 6 and as 8 under a limit of 9. The inner max keeps the upper bound
// from falling below 0, which std::clamp requires.
int GlobalValue::Bullets() { return std::clamp(GetInt("Bullets", 3), 0, std::max(getDartLimited(), 0)); }
void GlobalValue::Bullets(int value) { SetInt("Bullets", value); }

int GlobalValue::powerBullet() { return GetInt("powerBullet", 0); }
void GlobalValue::powerBullet(int value) { SetInt("powerBullet", value); }

int GlobalValue::storeGod() { return GetInt("storeGod", 0); }
void GlobalValue::storeGod(int value) { SetInt("storeGod", value); }

int GlobalValue::LevelHighest() { return GetInt("LevelHighest", 1); }
void GlobalValue::LevelHighest(int value) { SetInt("LevelHighest", value); }

int GlobalValue::Attempt() { return GetInt("Attempt", 0); }
void GlobalValue::Attempt(int value) { SetInt("Attempt", value); }

int GlobalValue::Scroll() { return GetInt("Scroll", 0); }
void GlobalValue::Scroll(int value) { SetInt("Scroll", value); }

bool GlobalValue::isSetDefaultValue() { return GetInt("isSetDefaultValue", 0) == 1; }
void GlobalValue::isSetDefaultValue(bool value) { SetInt("isSetDefaultValue", value ? 1 : 0); }

bool GlobalValue::isOpenRateButton() { return GetInt("isOpenRateButton", 0) == 1; }
void GlobalValue::isOpenRateButton(bool value) { SetInt("isOpenRateButton", value ? 1 : 0); }

void GlobalValue::SetScrollLevelAte(int scrollID) { SetInt(ScrollKey(levelPlaying, scrollID), 1); }
bool GlobalValue::IsScrollLevelAte(int scrollID) { return IsScrollLevelAte(levelPlaying, scrollID); }
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) { return GetInt(ScrollKey(level, scrollID), 0) == 1; }

// The item's name is the key as it stands, so it must differ from the other keys used here. The
// power below adds a suffix and so has an entry of its own.
void GlobalValue::UpgradedItem(const std::string& name, int value) { SetInt(name, value); }
int GlobalValue::UpgradedItem(const std::string& name) { return GetInt(name, 0); }

void GlobalValue::UpgradeItemPower(const std::string& name, float value) {
    engine::Prefs::SetFloat(name + "UpgradeItemPower", value);
}
float GlobalValue::UpgradeItemPower(const std::string& name) {
    return engine::Prefs::GetFloat(name + "UpgradeItemPower", 0.0f);
}

int GlobalValue::getDartLimited() {
    float power = UpgradeItemPower(std::string(UpgradeItemName(UPGRADE_ITEM_TYPE::dartHoler)));
    // The fraction is cut off: a base of 6 with a power of 2.5 allows 8 darts.
    return static_cast<int>(static_cast<float>(normalBulletLimited) + power);
}

void GlobalValue::ApplyFirstRunDefaults() {
    if (isSetDefaultValue()) return;
    // Marked at once, so the values below are written on one run only and later launches keep the
    // player's progress.
    isSetDefaultValue(true);
    DefaultValue* defaults = DefaultValue::Instance.Get();
    if (!defaults) return;
    // INT_MAX stands for unlimited in the store, though Bullets still reads it as the current
    // limit. Coins are not written here because SavedCoins falls back on defaultCoin by itself.
    Bullets(defaults->defaultBulletMax ? INT_MAX : defaults->defaultBullet);
    powerBullet(defaults->defaultPowerBullet);
    storeGod(defaults->defaultGodItem);
    SaveLives(defaults->defaultLives);
}

void GlobalValue::ReadSoundSwitches() {
    // Any value but 0 means on, unlike the flags above, which need exactly 1. The results are
    // copies, so a later change of the preferences shows only after another call.
    isSound = GetInt("SoundOn", 1) != 0;
    isMusic = GetInt("MusicOn", 1) != 0;
}
