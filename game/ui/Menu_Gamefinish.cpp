// Runs the level-finished panel's short reveal the first time the panel opens.
#include "ui/Menu_Gamefinish.h"

#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "ui/AttemptsText.h"

namespace {
void Show(const engine::Ref<engine::Object>& object, bool on) {
    if (engine::Object* o = object.Get()) o->SetActive(on);
}
}  // namespace

// The reveal's first step runs as the panel first opens, so its first frame already shows the
// level's holder and attempts.
void Menu_Gamefinish::Awake() {
    Show(Buttons, false);
    StartRoutine(ShowResult());
}

engine::Routine Menu_Gamefinish::ShowResult() {
    if (engine::Text* attempts = attemptTxt.Get()) attempts->text = AttemptsText::Line(&GetObject());
    const LEVELTYPE type = LevelMapType::Current(&LevelMapType::levelType);
    Show(ScrollHolder, type == LEVELTYPE::Normal);
    Show(BossHolder, type == LEVELTYPE::BossFight);
    Show(Buttons, true);
    for (auto* picture : {&scroll1, &scroll2, &scroll3}) Show(*picture, false);
    co_await engine::Wait(0.5f);

    if (type == LEVELTYPE::BossFight) {
        co_await engine::Wait(2);
        Show(Buttons, true);
        co_return;
    }
    const struct {
        engine::Ref<engine::Object>& picture;
        const SoundManager::Clip& sound;
    } scrolls[] = {{scroll1, soundScroll1}, {scroll2, soundScroll2}, {scroll3, soundScroll3}};
    for (int id = 1; id <= 3; ++id) {
        // A scroll not collected is skipped without a pause.
        if (!GlobalValue::IsScrollLevelAte(id)) continue;
        Show(scrolls[id - 1].picture, true);
        SoundManager::PlaySfx(scrolls[id - 1].sound);
        co_await engine::Wait(1);
    }
    Show(Buttons, true);
}

ENGINE_CLASS(Menu_Gamefinish, engine::Behaviour) {
    FIELD(Buttons);
    FIELD(ScrollHolder);
    FIELD(BossHolder);
    FIELD(scroll1);
    FIELD(scroll2);
    FIELD(scroll3);
    FIELD(soundScroll1);
    FIELD(soundScroll2);
    FIELD(soundScroll3);
    FIELD(attemptTxt);
}
