// The cooldown runs in game time; a respawn finds the dodge ready.
#include "ui/CooldownBtn.h"

#include <algorithm>

#include "contracts/IControllerInput.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/UpgradeItemType.h"

namespace {

// Turns a click or the dodge key into one dodge, then refuses more until a timer runs out. Both
// routes meet in OnBtnPress, which checks canUse and allowWork; Update counts down, polls the key
// and refreshes the fill and canUse. The bound key comes from DefaultValue, or from
// DefaultValueKeyboard when the first is absent.
engine::KeyCode DodgeKey() {
    const KeyBindings* keys = DefaultValue::Instance.Get();
    if (!keys) keys = DefaultValueKeyboard::Instance.Get();
    return keys ? keys->keyDogge : engine::KeyCode::None;
}

// The bound dodge key, L or the pad's dodge button.
bool DodgePressed() {
    const engine::KeyCode key = DodgeKey();
    return (key != engine::KeyCode::None && engine::Input::KeyPressed(key)) || engine::Input::ActionPressed("dodge");
}

// The shortest cooldown an upgrade can leave, so the fill never divides by zero.
constexpr float kShortestCoolDown = 0.1f;

}  // namespace

void CooldownBtn::Start() {
    if (!image) image = GetComponent<engine::Image>();
    if (!btn) btn = GetComponent<engine::Button>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    reduceTime = GlobalValue::UpgradeItemPower(std::string(UpgradeItemName(UPGRADE_ITEM_TYPE::doggeRecharge)));
    // Overwrites the configured value: 3 seconds less 0.5 leaves 2.5, while a reduction of 5
    // leaves 0.1.
    coolDown = std::max(coolDown - reduceTime, kShortestCoolDown);
}

void CooldownBtn::OnBtnPress() {
    if (!canUse || !allowWork) return;
    // Locked before the input object is looked up, so a press costs a cooldown even when none is
    // found.
    allowWork = false;
    coolDownCounter = coolDown;
    if (auto* input = GetWorld().FindObjectOfType<IControllerInput>()) input->Dogge();
}

void CooldownBtn::Update() {
    if (!allowWork) {
        coolDownCounter -= engine::Time::DeltaTime();
        // The key is polled from the next frame on, not in the one that ends the cooldown.
        if (coolDownCounter <= 0) allowWork = true;
    } else if (DodgePressed()) {
        OnBtnPress();
    }
    if (engine::Image* picture = image.Get())
        picture->fillAmount = std::clamp((coolDown - coolDownCounter) / coolDown, 0.f, 1.f);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = coolDownCounter <= 0;
        // Takes effect at the next press check. A group that does not block raycasts stops the key
        // as well as the click.
        canUse = group->interactable && group->blocksRaycasts;
    }
}

void CooldownBtn::OnDisable() {
    const GameManager* game = GameManager::Instance.Get();
    // In other states the remaining cooldown is kept and resumes when the button is enabled again.
    if (game && (game->State == GameManager::GameState::Waiting || game->State == GameManager::GameState::Dead)) {
        coolDownCounter = 0;
        allowWork = true;
    }
}

ENGINE_CLASS(CooldownBtn, engine::Behaviour) {
    FIELD(coolDown);
    FIELD(image);
    FIELD(btn);
    FIELD(canvasGroup);
    METHOD(OnBtnPress);
    VALUE(reduceTime);
    VALUE(coolDownCounter);
    VALUE(allowWork);
    VALUE(canUse);
}
