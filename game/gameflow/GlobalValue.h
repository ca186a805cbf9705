// Typed access to the saved progress; every write goes straight to the preference store.
#pragma once

#include <string>

class GlobalValue {
public:
    // Process-lifetime values, not saved.
    static bool isFirstOpenMainMenu;
    static int levelPlaying;  ///< -1 while no level is chosen.
    static int normalBulletLimited;
    static bool isSound;
    static bool isMusic;
    /// Set when a level is left for the main menu, which then opens on the world choice.
    static bool isBackFromLevel;
    // Key names used by other parts of the game.
    static const std::string WorldReached;
    static const std::string Coins;
    static const std::string Character;
    static const std::string ChoosenCharacterID;
    static const std::string ChoosenCharacterInstanceID;

    /// Coins; absent, the defaults object's defaultCoin, or 99999 without one.
    static int SavedCoins();
    static void SavedCoins(int value);
    /// Lives; a write stores at least 0.
    static int SaveLives();
    static void SaveLives(int value);
    /// Darts, read clamped to 0 .. getDartLimited().
    static int Bullets();
    static void Bullets(int value);
    static int powerBullet();
    static void powerBullet(int value);
    static int storeGod();
    static void storeGod(int value);
    static int LevelHighest();
    static void LevelHighest(int value);
    static int Attempt();
    static void Attempt(int value);
    static int Scroll();
    static void Scroll(int value);
    /// Flags stored as integers count as set only when the stored value is exactly 1.
    static bool isSetDefaultValue();
    static void isSetDefaultValue(bool value);
    static bool isOpenRateButton();
    static void isOpenRateButton(bool value);

    /// Marks scroll `scrollID` of the level being played as collected.
    static void SetScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int level, int scrollID);

    /// Upgrade level stored under the upgrade's name.
    static void UpgradedItem(const std::string& name, int value);
    static int UpgradedItem(const std::string& name);
    /// Accumulated upgrade power stored under name + "UpgradeItemPower".
    static void UpgradeItemPower(const std::string& name, float value);
    static float UpgradeItemPower(const std::string& name);

    /// The dart capacity: normalBulletLimited plus the dart holder's power, truncated.
    static int getDartLimited();

    /// The first opening of the main menu stores the defaults object's starting stock, once.
    static void ApplyFirstRunDefaults();
    /// Sets isSound and isMusic from the saved "SoundOn" and "MusicOn" (absent: on), at start.
    static void ReadSoundSwitches();
};
