/*
 * Switches two banner objects on and off for GroupEnemySystem, which reaches them through
 * Instance. Awake must run first to publish that reference.
 */
#include "waves/GroupEnemySystemUI.h"

#include "engine/Reflection.h"

namespace {
constexpr float kCleanShownFor = 2;

void Show(const engine::Ref<engine::Object>& banner, bool show) {
    if (engine::Object* o = banner.Get()) o->SetActive(show);
}
}  // namespace

engine::Ref<GroupEnemySystemUI> GroupEnemySystemUI::Instance;

void GroupEnemySystemUI::Awake() {
    Instance = this;
    // Both banners start hidden, whatever their state in the scene.
    Show(warning, false);
    Show(clean, false);
}

void GroupEnemySystemUI::ShowWarning(bool show) { Show(warning, show); }

void GroupEnemySystemUI::ShowClean() {
    Show(clean, true);
    // The wait runs in a routine, so the caller is not held up.
    StartRoutine(DisableCo());
}

engine::Routine GroupEnemySystemUI::DisableCo() {
    co_await engine::Wait(kCleanShownFor);
    Show(warning, false);
    Show(clean, false);
}

ENGINE_CLASS(GroupEnemySystemUI, engine::Behaviour) {
    FIELD(warning);
    FIELD(clean);
    // An unset banner reads as not shown.
    VALUE(warningShown, [](const GroupEnemySystemUI& ui) { return ui.warning && ui.warning->ActiveSelf(); });
    VALUE(cleanShown, [](const GroupEnemySystemUI& ui) { return ui.clean && ui.clean->ActiveSelf(); });
}
