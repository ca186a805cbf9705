// Builds the chosen level's map into the gameplay scene when the scene is created.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class LevelManager : public engine::Behaviour {
public:
    static engine::Ref<LevelManager> Instance;

    /// The map used when the scene runs without the main menu's defaults object.
    engine::Ref<engine::Object> testLevelMap;
    /// The scene's camera follower, found before the first frame.
    engine::Ref<engine::Component> Camera;

    /// The resource path of a level's map, e.g. "LevelMap/Final Level/Level Map 7".
    static std::string LevelMapPath(int level);
    /// True when level `level` has a map to load.
    static bool LevelExists(int level);
    /// True when the chosen level's map could not be loaded: the level cannot be played.
    bool MapMissing() const { return mapMissing_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FitCameraToLevel();
    void HoldHeroOutOfPlay();

    engine::Ref<engine::Object> levelMap_;
    bool mapMissing_ = false;
};
