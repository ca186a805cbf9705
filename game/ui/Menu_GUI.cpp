// Keeps the HUD counters current and plays the scroll icons' animations.
#include "ui/Menu_GUI.h"

#include <string>

#include "engine/Format.h"
#include "engine/Log.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"

// Copies score, coins, darts and lives from the game's shared state into the HUD texts every
// frame, so no other code has to report a change. The scroll icons work differently: they are
// animators, told when a scroll is collected and replayed from the saved state after each enable.
// Text and icon references may be left empty, and those parts are then skipped.
engine::Ref<Menu_GUI> Menu_GUI::Instance;

void Menu_GUI::Awake() { Instance = this; }

void Menu_GUI::Start() {
    // Unlimited darts need no counter.
    if (DefaultValue* defaults = DefaultValue::Instance.Get())
        if (engine::Text* bullets = bulletText.Get()) bullets->SetEnabled(!defaults->defaultBulletMax);
    // A boss level hides the whole scroll group, not the single icons.
    if (LevelMapType::Current(&LevelMapType::levelType) == LEVELTYPE::BossFight)
        if (engine::Object* scrolls = scrollGroup.Get()) scrolls->SetActive(false);
}

void Menu_GUI::Update() {
    if (engine::Text* score = scoreText.Get()) {
        GameManager* game = GameManager::Instance.Get();
        // Without a GameManager the score shows as zero.
        score->text = engine::Format::PadInt(game ? game->Point : 0, 7);
    }
    if (engine::Text* coins = coinText.Get()) coins->text = std::to_string(GlobalValue::SavedCoins());
    if (engine::Text* bullets = bulletText.Get()) {
        const int have = GlobalValue::Bullets(), limit = GlobalValue::getDartLimited();
        bullets->text = std::to_string(have) + "/" + std::to_string(limit);
        // Red marks a full stock: 5/5 is red, 4/5 is white.
        bullets->color = have == limit ? engine::Color{1, 0, 0, 1} : engine::Color::White();
    }
    if (engine::Text* lives = liveTxt.Get()) lives->text = std::to_string(GlobalValue::SaveLives());
}

void Menu_GUI::OnEnable() {
    engine::Log::Info("Reset Anim", &GetObject());
    // Runs on every enable, because hiding the HUD for a pause and showing it again would
    // otherwise lose the collected look of the icons.
    StartRoutine(RefreshWhenIconsAwake());
}

engine::Routine Menu_GUI::RefreshWhenIconsAwake() {
    // The icons' animators wake after the HUD and rewind to their first state.
    co_await engine::NextFrame();
    ScrollRefreshAnim();
}

void Menu_GUI::ScrollRefreshAnim() {
    engine::Log::Info("Scroll Refresh Anim", &GetObject());
    // Scroll ids start at 1, matching ScrollAnim. Playing the state directly skips the collecting
    // animation for scrolls taken earlier.
    for (int id = 1; id <= 3; ++id)
        if (engine::Animator* anim = ScrollAnim(id); anim && GlobalValue::IsScrollLevelAte(id)) anim->Play("collected");
}

void Menu_GUI::ScrollCollectAnim(int ID, bool noAnimation) {
    // The two triggers differ in whether the collecting animation is seen; an unknown ID does
    // nothing.
    if (engine::Animator* anim = ScrollAnim(ID)) anim->SetTrigger(noAnimation ? "isCollected" : "collect");
}

// An ID outside 1 to 3 gives null, as does an unset icon, so callers test the result before using
// it.
engine::Animator* Menu_GUI::ScrollAnim(int ID) const {
    switch (ID) {
        case 1: return scroll1Anim.Get();
        case 2: return scroll2Anim.Get();
        case 3: return scroll3Anim.Get();
        default: return nullptr;
    }
}

ENGINE_CLASS(Menu_GUI, engine::Behaviour) {
    FIELD(scoreText);
    FIELD(bulletText);
    FIELD(coinText);
    FIELD(liveTxt);
    FIELD(scrollGroup);
    FIELD(scroll1Anim);
    FIELD(scroll2Anim);
    FIELD(scroll3Anim);
    METHOD(ScrollRefreshAnim);
}
