// Escape while waiting for a key cancels the wait; it never becomes a binding.
#include "menu/KeyBindingPanel.h"

#include "audio/SoundManager.h"
#include "engine/FieldType.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/KeyRebinding.h"
#include "localisation/Localisation.h"

// Runs key rebinding as a small state machine held in listening: -1 is idle, any other value is
// the index of the action awaiting its key. Listen enters the wait, Update polls for a pressed
// key, and Press tries to bind it; a refusal keeps the wait open so another key can be tried.
// Opening goes through OnEnable, which returns to idle, and Refresh redraws the key texts from
// listening and the current bindings.
void KeyBindingPanel::Open() {
    SoundManager::Click();
    GetObject().SetActive(true);
}

void KeyBindingPanel::Close() {
    SoundManager::Click();
    listening = -1;
    GetObject().SetActive(false);
}

void KeyBindingPanel::OnEnable() {
    listening = -1;
    Say("");
    Refresh();
}

void KeyBindingPanel::Listen(int index) {
    if (index < 0 || static_cast<size_t>(index) >= KeyRebinding::Actions().size()) return;
    SoundManager::Click();
    listening = index;
    listenedFrames_ = 0;
    Say("press_key");
    Refresh();
}

void KeyBindingPanel::Update() {
    if (listening < 0) return;
    // The Enter or pad press that chose the action is not its new key.
    if (++listenedFrames_ < 2) return;
    if (engine::Input::KeyPressed(engine::KeyCode::Escape)) {
        listening = -1;
        // The frame is kept so that TakesBackKey still answers true if BackButton updates later in
        // this frame; otherwise one Escape would cancel the wait and close the panel too.
        cancelledFrame_ = engine::Time::FrameCount();
        Say("");
        Refresh();
        return;
    }
    const engine::EnumInfo* keys = engine::Enums::Find(typeid(engine::KeyCode));
    if (!keys) return;
    for (const auto& [name, value] : keys->values) {
        const auto key = static_cast<engine::KeyCode>(value);
        // None is skipped because it can't be bound. When several keys go down in one frame, the
        // first in the enum's order wins.
        if (key != engine::KeyCode::None && engine::Input::KeyPressed(key)) {
            Press(key);
            return;
        }
    }
}

void KeyBindingPanel::Press(engine::KeyCode key) {
    DefaultValue* defaults = DefaultValue::Instance.Get();
    if (listening < 0 || !defaults) return;
    std::string why;
    if (KeyRebinding::Rebind(*defaults, static_cast<size_t>(listening), key, why)) {
        listening = -1;
        Say("");
    } else {
        Say("key_refused", why);
    }
    Refresh();
}

void KeyBindingPanel::ResetToDefaults() {
    SoundManager::Click();
    if (DefaultValue* defaults = DefaultValue::Instance.Get()) KeyRebinding::ResetToDefaults(*defaults, defaults->sceneKeys);
    listening = -1;
    Say("");
    Refresh();
}

bool KeyBindingPanel::TakesBackKey() const {
    // Zero stands for no cancel so far, so frame 0 can't match by accident.
    return listening >= 0 || (cancelledFrame_ != 0 && cancelledFrame_ == engine::Time::FrameCount());
}

void KeyBindingPanel::Refresh() {
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    // Texts and actions are paired by position, and the shorter list ends the loop, so spare texts
    // stay untouched.
    for (size_t i = 0; i < keyTexts.size() && i < KeyRebinding::Actions().size(); ++i) {
        engine::Text* text = keyTexts[i].Get();
        if (!text) continue;
        if (static_cast<int>(i) == listening) text->text = "...";
        else text->text = defaults ? KeyRebinding::KeyName(defaults->*(KeyRebinding::Actions()[i].key)) : "-";
    }
}

void KeyBindingPanel::Say(const std::string& key, const std::string& detail) {
    engine::Text* text = message.Get();
    if (!text) return;
    text->text = key.empty() ? std::string() : Localisation::GetString(key, &GetObject());
    if (!detail.empty()) text->text += ": " + detail;
}

ENGINE_CLASS(KeyBindingPanel, engine::Behaviour) {
    FIELD(keyTexts);
    FIELD(message);
    METHOD(Open);
    METHOD(Close);
    METHOD(Listen);
    METHOD(ResetToDefaults);
    VALUE(listening);
}
