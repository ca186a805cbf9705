// Builds the chosen level's map into the gameplay scene when the scene is created.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "contracts/ICameraFollow.h"
#include "engine/Component.h"
#include "engine/Object.h"

class LevelManager : public engine::Behaviour {
public:
    static engine::Ref<LevelManager> Instance;
    /// The map every level plays instead of its own (`dartfall --map FILE`); empty for none.
    static std::string mapOverride;
    /// Whether F5 reloads the level from disk: windowed runs, where a designer edits the map.
    static bool reloadKeyEnabled;

    /// The map used when the scene runs without the main menu's defaults object, or with no
    /// level chosen (the practice map).
    engine::Ref<engine::Object> testLevelMap;
    /// The scene's camera follower, found before the first frame.
    engine::Ref<ICameraFollow> Camera;

    /// The resource path of a level's map, e.g. "LevelMap/Final Level/Level Map 7".
    static std::string LevelMapPath(int level);
    /// Takes "--map FILE" out of the command line; none when absent, and `error` set when the
    /// file name is missing.
    static std::optional<std::string> TakeMapOption(std::vector<std::string>& args, std::string& error);
    /// The resource path of a map file below the resources folder ("LevelMap/Mine" for
    /// ".../resources/LevelMap/Mine.tmj"); none, with an error, for a missing file, one
    /// outside the folder, or one that is not a map (.tmj) or template (.json).
    static std::optional<std::string> MapPathOfFile(const std::filesystem::path& file);
    /// Logs a warning naming the map for each part a playable level needs that `map` lacks:
    /// its LevelMapType and a finish flag.
    static void ReportMissingParts(engine::Object& map, const std::string& path);

    /// Reads the level's map from disk again and restarts the level with it.
    void ReloadFromDisk();
    /// True when level `level` has a map to load.
    static bool LevelExists(int level);
    /// How many levels are shipped: the levels from 1 up that each have a map, up to the first
    /// that has none.
    static int ShippedLevelCount();
    /// True when the chosen level's map could not be loaded: the level cannot be played.
    bool MapMissing() const { return mapMissing_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FitCameraToLevel();
    void HoldHeroOutOfPlay();

    engine::Ref<engine::Object> levelMap_;
    bool mapMissing_ = false;
    std::string mapPath_;  // where the level's map came from; empty for a scene's own map
};
