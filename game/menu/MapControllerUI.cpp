// Pages of the level map, their dots and buttons, the page turns and the map music.
#include "menu/MapControllerUI.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "audio/SoundManager.h"
#include "contracts/IFader.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelManager.h"
#include "localisation/Localisation.h"
#include "menu/MainMenu_Level.h"
#include "menu/MainMenu_World.h"

namespace {

// Builds the map's pages from templates at Awake, then shows one at a time by sliding the strip
// and activating just that page's background. currentPos (the 0-based page) and newPosX (the
// strip's offset, from 0 down to LastPageX) describe the same page and must change together:
// SetCurrentWorld and TurnPage alter both, then SetMapPosition and SetDots put them on screen.
// Enabling the map chooses the page from the highest level. A page turn is a routine that holds
// allowPressButton false while it runs, so presses do not overlap.
engine::RectTransform& RectOf(engine::Object& object) {
    engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    return rect ? *rect : *object.AddComponent<engine::RectTransform>();
}

// A copy of `source` under `parent`, its pivot offset by `position` from the parent's centre.
engine::Object& Place(engine::World& world, const engine::Object& source, engine::Object& parent, engine::Vec2 position) {
    engine::Object* copy = world.Instantiate(source, &parent.GetTransform());
    engine::RectTransform& rect = RectOf(*copy);
    // Both anchors go to one point, replacing the template's own; with other anchors the same
    // position would be measured from elsewhere.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    return *copy;
}

// `text` in double quotes.
std::string Quoted(const std::string& text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Offsets of `count` items centred on a row `spacing` apart.
float RowOffset(int index, int count, float spacing) {
    // Five items 130 apart get -260, -130, 0, 130 and 260. Halving as a float keeps even counts
    // centred: two items get -65 and 65.
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * spacing;
}

}  // namespace

int MapControllerUI::PageOfLevel(int highest) const {
    // With 10 levels a page and 3 pages, level 9 gives page 1, level 10 gives page 2, and level 35
    // is held at 3. The division needs a levelPerBlock other than 0, which Awake ensures.
    return std::clamp(highest / levelPerBlock + 1, 0, howManyBlocks);
}

std::vector<int> MapControllerUI::LevelsOnPage(int page, int levelCount) const {
    std::vector<int> levels;
    // Levels count from 1, so the first page holds one fewer: with 10 a page it has 1 to 9 and the
    // next 10 to 19. These bounds match PageOfLevel, so change the two together.
    const int first = std::max(1, page * levelPerBlock);
    // The last page also takes what is left over: of 3 pages for 30 levels it holds 20 to 30,
    // eleven buttons.
    const int end = page == howManyBlocks - 1 ? levelCount + 1 : (page + 1) * levelPerBlock;
    for (int level = first; level < end && level <= levelCount; ++level) levels.push_back(level);
    return levels;
}

void MapControllerUI::Awake() {
    if (levelPerBlock < 1) {
        engine::Log::Error("MapControllerUI: levelPerBlock must be at least 1, got " + std::to_string(levelPerBlock) +
                               "; 10 is used",
                           &GetObject());
        levelPerBlock = 10;
    }
    // With no pages, LastPageX would be above 0 and the last index below 0, and std::clamp is
    // undefined when its bounds are reversed.
    howManyBlocks = std::max(howManyBlocks, 1);
    // The larger count wins: 3 pages of 10 with 45 shipped levels put 20 to 45 on the last page.
    // Without a levelButton nothing is built, and Background and Dots keep the entries they
    // already have.
    if (levelButton) BuildPages(std::max(howManyBlocks * levelPerBlock, LevelManager::ShippedLevelCount()));
}

void MapControllerUI::BuildPages(int levelCount) {
    engine::RectTransform* strip = BlockLevel.Get();
    if (!strip) {
        engine::Log::Error("MapControllerUI: the map has a level button but no BlockLevel strip to put pages on",
                           &GetObject());
        return;
    }
    engine::World& world = GetWorld();
    // SetDots indexes both lists by page, so entries from before must go or the new pages would
    // not start at index 0.
    Background.clear();
    Dots.clear();
    for (int page = 0; page < howManyBlocks; ++page) {
        engine::Object* pageObject = world.CreateObject("Page " + std::to_string(page + 1), &strip->GetObject().GetTransform());
        engine::RectTransform& rect = *pageObject->AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = {step, strip->sizeDelta.y > 0 ? strip->sizeDelta.y : 460};
        // Page k lies k steps to the right and the strip moves k steps left to centre it: with a
        // step of 720, the third page is at 1440 and is shown with the strip at -1440.
        rect.anchoredPosition = {step * static_cast<float>(page), 0};
        engine::Image& image = *pageObject->AddComponent<engine::Image>();
        image.raycastTarget = false;
        if (!pageBackgrounds.empty()) image.sprite = pageBackgrounds[static_cast<size_t>(page) % pageBackgrounds.size()];
        Background.emplace_back(pageObject);

        const std::vector<int> levels = LevelsOnPage(page, levelCount);
        // Rounds up, so a part-filled row counts: 9 levels in 5 columns make (9 + 4) / 5 = 2 rows.
        const int rows = (static_cast<int>(levels.size()) + buttonColumns - 1) / buttonColumns;
        for (size_t i = 0; i < levels.size(); ++i) {
            const int column = static_cast<int>(i) % buttonColumns;
            const int row = static_cast<int>(i) / buttonColumns;
            // A short last row is centred by its own count: of 9 levels the second row has 4, at
            // -195, -65, 65 and 195 when 130 apart.
            const int inRow = std::min(buttonColumns, static_cast<int>(levels.size()) - row * buttonColumns);
            // The row offset is negated so that earlier rows get the larger y: two rows 150 apart
            // lie at 75 and -75.
            engine::Object& button =
                Place(world, *levelButton, *pageObject,
                      {RowOffset(column, inRow, buttonSpacing.x), -RowOffset(row, rows, buttonSpacing.y)});
            button.SetName("Level " + std::to_string(levels[i]));
            if (MainMenu_Level* level = button.GetComponent<MainMenu_Level>()) {
                level->levelNumber = levels[i];
                level->hasMap = LevelManager::LevelExists(levels[i]);
                // The first level opens with the story.
                level->loadSceneManual = levels[i] == 1 && level->loadSceneManual;
            }
        }
        ReportMissingMaps(levels);
        if (dotTemplate && dotsRoot) {
            engine::Object& dot = Place(world, *dotTemplate, *dotsRoot, {RowOffset(page, howManyBlocks, dotSpacing), 0});
            if (engine::Image* dotImage = dot.GetComponent<engine::Image>()) Dots.emplace_back(dotImage);
        }
        if (worldTemplate && worldsRoot) {
            engine::Object& tab = Place(world, *worldTemplate, *worldsRoot, {RowOffset(page, howManyBlocks, worldSpacing), 0});
            tab.SetName("World " + std::to_string(page + 1));
            if (MainMenu_World* tabWorld = tab.GetComponent<MainMenu_World>()) tabWorld->worldNumber = page + 1;
            if (engine::Text* label = tab.GetComponentInChildren<engine::Text>(true))
                label->text = Localisation::GetString("world", &tab) + " " + std::to_string(page + 1);
            // The click carries the 1-based number SetCurrentWorld expects, and names that method
            // as a string, so a rename must reach this line too.
            if (engine::Button* button = tab.GetComponent<engine::Button>())
                button->AddClick(&GetObject(), "SetCurrentWorld", page + 1);
        }
    }
}

// One warning per run of levels without a map, naming the missing resources.
void MapControllerUI::ReportMissingMaps(const std::vector<int>& levels) const {
    // The index jumps past each run once it is reported: with 23 to 25 and 28 missing from a page,
    // two warnings are logged.
    for (size_t i = 0; i < levels.size();) {
        if (LevelManager::LevelExists(levels[i])) {
            ++i;
            continue;
        }
        size_t last = i;
        // A run goes on while the next number follows directly and has no map either; last ends on
        // its final level, or stays at i for a single one.
        while (last + 1 < levels.size() && levels[last + 1] == levels[last] + 1 && !LevelManager::LevelExists(levels[last + 1]))
            ++last;
        const std::string first = Quoted(LevelManager::LevelMapPath(levels[i]));
        const std::string missing =
            last == i ? "no map at " + first : "no maps from " + first + " to " + Quoted(LevelManager::LevelMapPath(levels[last]));
        engine::Log::Warning("MapControllerUI: " + missing + "; " + (last == i ? "its button stays" : "their buttons stay") +
                                 " locked",
                             &GetObject());
        i = last + 1;
    }
}

void MapControllerUI::OnEnable() {
    SoundManager::PlayMusic(music, true);
    engine::Log::Warning("ON ENALBE");
    // The saved world is raised here but never lowered: with 10 levels a page, highest level 12
    // turns a saved 1 into 2 and leaves a saved 3 alone. The map still opens on the page of the
    // highest level.
    const int page = PageOfLevel(GlobalValue::LevelHighest());
    // The worlds reached so far open their tabs.
    if (page > engine::Prefs::GetInt(GlobalValue::WorldReached, 1)) engine::Prefs::SetInt(GlobalValue::WorldReached, page);
    SetCurrentWorld(page);
}

void MapControllerUI::OnDisable() {
    // Leaving the map brings the game's music back; the track is read from the sound manager, so
    // without one nothing is played.
    if (SoundManager* sound = SoundManager::Instance.Get()) SoundManager::PlayMusic(sound->musicsGame, true);
}

void MapControllerUI::Start() { SetDots(); }

void MapControllerUI::SetCurrentWorld(int world) {
    currentPos = world - 1;
    // Offset and index are limited separately but to the same range, so they agree for a world
    // outside the pages: with 3 pages and a step of 720, world 9 gives -1440 and index 2, and
    // world 0 gives 0 and index 0.
    newPosX = std::clamp(-step * static_cast<float>(world - 1), LastPageX(), 0.0f);
    currentPos = std::clamp(currentPos, 0, howManyBlocks - 1);
    SetMapPosition();
    SetDots();
}

void MapControllerUI::SetMapPosition() {
    if (engine::RectTransform* strip = BlockLevel.Get()) strip->anchoredPosition = {newPosX, 0};
}

void MapControllerUI::SetDots() {
    // Everything is first set to the unselected look, then the current page alone is picked out,
    // so the method need not know which page was shown before.
    for (const engine::Ref<engine::Image>& dot : Dots) {
        if (engine::Image* image = dot.Get()) {
            image->color = engine::Color(1, 1, 1, 0.5f);
            if (auto* rect = image->GetObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {28, 28};
        }
    }
    for (const engine::Ref<engine::Object>& background : Background)
        if (engine::Object* object = background.Get()) object->SetActive(false);
    // As an unsigned number a negative page becomes huge and fails the size checks below, as does
    // a page beyond a shorter or empty list.
    const auto current = static_cast<size_t>(currentPos);
    if (current < Background.size())
        if (engine::Object* object = Background[current].Get()) object->SetActive(true);
    if (current < Dots.size()) {
        if (engine::Image* image = Dots[current].Get()) {
            image->color = engine::Color(1, 0.92f, 0.016f, 1);
            if (auto* rect = image->GetObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {38, 38};
        }
    }
    if (engine::Button* next = btnNext.Get()) next->interactable = currentPos < howManyBlocks - 1;
    if (engine::Button* pre = btnPre.Get()) pre->interactable = currentPos > 0;
}

void MapControllerUI::Next() {
    // The sign is the strip's movement, not the page's: going forward moves the strip left.
    if (allowPressButton) StartRoutine(TurnPage(-1));
}

void MapControllerUI::Pre() {
    if (allowPressButton) StartRoutine(TurnPage(1));
}

engine::Routine MapControllerUI::TurnPage(float direction) {
    allowPressButton = false;
    SoundManager::Click();
    const float end = direction < 0 ? LastPageX() : 0.0f;
    // Already at the end in this direction: the buttons must be freed before leaving, or they
    // would stay dead. The half-unit tolerance allows for float rounding in the offset.
    if (std::abs(newPosX - end) < 0.5f) {
        allowPressButton = true;
        co_return;
    }
    newPosX += direction * step;
    // The index runs against the strip: from the first page, direction -1 with a step of 720 gives
    // offset -720 and index 1.
    currentPos -= static_cast<int>(direction);
    newPosX = std::clamp(newPosX, LastPageX(), 0.0f);
    IFader* fader = IFader::WorldFader.Get();
    if (fader) fader->Show(0.1f);
    // The strip and dots change only after the fade has had its time to cover the map, so the jump
    // between pages is hidden.
    co_await engine::Wait(0.1f);
    SetMapPosition();
    // The fader is looked up again because the one found before the wait may be gone by now.
    if (IFader* again = IFader::WorldFader.Get()) again->Hide(0.1f);
    SetDots();
    allowPressButton = true;
}

void MapControllerUI::UnlockAllLevels() {
    const long raised = static_cast<long>(GlobalValue::LevelHighest()) + 1000;
    GlobalValue::LevelHighest(static_cast<int>(std::min<long>(raised, INT_MAX)));
    engine::SceneManager& scenes = GetWorld().Scenes();
    // The new highest level is stored before the load, so a map enabled by it picks its page from
    // the raised value. An active index below 0 falls back to scene 0.
    scenes.Load(std::max(scenes.ActiveIndex(), 0));
    SoundManager::Click();
}

ENGINE_CLASS(MapControllerUI, engine::Behaviour) {
    FIELD(BlockLevel);
    FIELD(howManyBlocks);
    FIELD(step);
    FIELD(levelPerBlock);
    FIELD(Background);
    FIELD(Dots);
    FIELD(newPosX);
    FIELD(currentPos);
    FIELD(music);
    FIELD(btnNext);
    FIELD(btnPre);
    FIELD(allowPressButton);
    FIELD(levelButton);
    FIELD(dotTemplate);
    FIELD(dotsRoot);
    FIELD(worldTemplate);
    FIELD(worldsRoot);
    FIELD(pageBackgrounds);
    FIELD(dotSpacing);
    FIELD(worldSpacing);
    FIELD(buttonSpacing);
    FIELD(buttonColumns);
    METHOD(Next);
    METHOD(Pre);
    METHOD(SetCurrentWorld);
    METHOD(SetDots);
    METHOD(SetMapPosition);
    METHOD(UnlockAllLevels);
    VALUE(currentPos);
    VALUE(howManyBlocks);
}
