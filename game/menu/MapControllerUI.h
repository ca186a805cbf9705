// The paged level map: pages of levelPerBlock levels side by side on a strip, one page shown at a
// time with its background and dot, turned by next / previous or the world tabs behind a black fade.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class MapControllerUI : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> BlockLevel;
    int howManyBlocks = 3;
    float step = 720;
    int levelPerBlock = 10;
    std::vector<engine::Ref<engine::Object>> Background;
    std::vector<engine::Ref<engine::Image>> Dots;
    float newPosX = 0;
    int currentPos = 0;
    engine::Asset<engine::AudioClip> music;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPre;
    bool allowPressButton = true;

    // Built when set: howManyBlocks pages of levelPerBlock levels (more levels when more are
    // shipped; the last page holds the rest), each a background holding its level buttons, with
    // a dot and a world tab per page. A level without a map yet shows a locked button.
    engine::Ref<engine::Object> levelButton;   ///< template with a MainMenu_Level
    engine::Ref<engine::Object> dotTemplate;   ///< template with an Image
    engine::Ref<engine::Object> dotsRoot;      ///< where the dots go, spaced dotSpacing apart
    engine::Ref<engine::Object> worldTemplate; ///< template with a MainMenu_World and a Button
    engine::Ref<engine::Object> worldsRoot;    ///< where the world tabs go
    std::vector<engine::Asset<engine::Sprite>> pageBackgrounds;  ///< page k shows entry k, cycling
    float dotSpacing = 48;
    float worldSpacing = 150;
    engine::Vec2 buttonSpacing{130, 150};  ///< between level buttons in a page's grid
    int buttonColumns = 5;

    void Next();
    void Pre();
    /// Opens page `world` (1-based), within the pages.
    void SetCurrentWorld(int world);
    void SetDots();
    void SetMapPosition();
    /// Raises the highest level by 1000 and reloads the scene.
    void UnlockAllLevels();

    /// The page (1-based) a highest level opens on: highest / levelPerBlock + 1, within the pages.
    int PageOfLevel(int highest) const;
    /// The levels page `page` (0-based) holds when built: page 0 from 1, page k from
    /// k * levelPerBlock, up to the next page's first level; the last page up to `levelCount`.
    std::vector<int> LevelsOnPage(int page, int levelCount) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildPages(int levelCount);
    void ReportMissingMaps(const std::vector<int>& levels) const;
    engine::Routine TurnPage(float direction);
    float LastPageX() const { return -step * static_cast<float>(howManyBlocks - 1); }
};
