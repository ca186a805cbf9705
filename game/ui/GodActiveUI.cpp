// The god key or the pad's left shoulder act like the button.
#include "ui/GodActiveUI.h"

#include <string>

#include "engine/input/Input.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"

namespace {

// Refreshes the god button and its count from the stored items, then lets the bound key or the
// "god" action call the same Active as a button press. The key comes from DefaultValue, else from
// DefaultValueKeyboard, else it is None.
engine::KeyCode GodKey() {
    const KeyBindings* keys = DefaultValue::Instance.Get();
    if (!keys) keys = DefaultValueKeyboard::Instance.Get();
    return keys ? keys->keyGod : engine::KeyCode::None;
}

}  // namespace

void GodActiveUI::Update() {
    const int stored = GlobalValue::storeGod();
    if (engine::Object* button = godBtn.Get(); button && button->ActiveSelf() != (stored > 0)) button->SetActive(stored > 0);
    if (engine::Text* text = godLeftTxt.Get()) text->text = std::to_string(stored);
    // None means unbound, so it is tested before the key state is read.
    const engine::KeyCode key = GodKey();
    if ((key != engine::KeyCode::None && engine::Input::KeyPressed(key)) || engine::Input::ActionPressed("god")) Active();
}

void GodActiveUI::Active() {
    const GameManager* game = GameManager::Instance.Get();
    IPlayer* hero = game ? game->Player() : nullptr;
    // Every refusal comes before the count is lowered, so a refused press costs no item.
    if (!hero || hero->IsGodMode() || GlobalValue::storeGod() <= 0) return;
    GlobalValue::storeGod(GlobalValue::storeGod() - 1);
    hero->InitGodmode();
}

ENGINE_CLASS(GodActiveUI, engine::Behaviour) {
    FIELD(godLeftTxt);
    FIELD(godBtn);
    METHOD(Active);
}
