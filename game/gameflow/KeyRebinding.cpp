// Saved under "Key." + the field name, as the key's name.
#include "gameflow/KeyRebinding.h"

#include <typeindex>

#include "engine/FieldType.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace KeyRebinding {
namespace {

// The field name is part of the preference key, so keyJump is saved under "Key.keyJump"; renaming
// an entry in Actions() leaves its old save unread.
std::string SavedKey(const Action& action) { return std::string("Key.") + action.field; }

// Null when KeyCode has no registered names; KeyName then answers "?" for any key and LoadSaved
// gives up at once.
const engine::EnumInfo* KeyNames() { return engine::Enums::Find(typeid(engine::KeyCode)); }

}  // namespace

const std::vector<Action>& Actions() {
    // The position in this table is the index that Refusal and Rebind take, and the order of the
    // lists in Current and ResetToDefaults.
    static const std::vector<Action> actions = {
        {"keyMoveLeft", &KeyBindings::keyMoveLeft},   {"keyMoveRight", &KeyBindings::keyMoveRight},
        {"keyMoveDown", &KeyBindings::keyMoveDown},   {"keyJump", &KeyBindings::keyJump},
        {"keyMelee", &KeyBindings::keyMelee},         {"keyNormalBullet", &KeyBindings::keyNormalBullet},
        {"keyPowerBullet", &KeyBindings::keyPowerBullet}, {"keyGod", &KeyBindings::keyGod},
        {"keyDogge", &KeyBindings::keyDogge},         {"keyPause", &KeyBindings::keyPause}};
    return actions;
}

std::string KeyName(engine::KeyCode key) {
    const engine::EnumInfo* names = KeyNames();
    const std::string* name = names ? names->NameOf(static_cast<long long>(key)) : nullptr;
    return name ? *name : "?";
}

// The index is tested first because the later steps look up Actions() with it. The action's own
// entry is left out of the search for duplicates: if keyJump holds Space, Space is accepted for
// keyJump again but refused for keyMelee with "Space already does keyJump".
std::string Refusal(const KeyBindings& bindings, size_t index, engine::KeyCode key) {
    if (index >= Actions().size()) return "there is no such action";
    // Bindings are saved by name, so a key without one could not be read back.
    if (key == engine::KeyCode::None || KeyName(key) == "?") return "that key cannot be bound";
    if (key == engine::KeyCode::Escape) return "Escape always opens the menu";
    if (key == engine::KeyCode::Return) return "Enter always confirms in the menus";
    if (key == engine::KeyCode::AppBack) return "the back key always steps back";
    for (size_t other = 0; other < Actions().size(); ++other)
        if (other != index && bindings.*(Actions()[other].key) == key)
            return KeyName(key) + " already does " + Actions()[other].field;
    return "";
}

bool Rebind(KeyBindings& bindings, size_t index, engine::KeyCode key, std::string& why) {
    why = Refusal(bindings, index, key);
    if (!why.empty()) return false;
    // Reached only after Refusal has checked the index, so the lookup stays inside the table.
    bindings.*(Actions()[index].key) = key;
    engine::Prefs::SetString(SavedKey(Actions()[index]), KeyName(key));
    return true;
}

void LoadSaved(KeyBindings& bindings) {
    const engine::EnumInfo* names = KeyNames();
    if (!names) return;
    for (size_t i = 0; i < Actions().size(); ++i) {
        const std::string saved = engine::Prefs::GetString(SavedKey(Actions()[i]), "");
        if (saved.empty()) continue;
        const std::optional<long long> value = names->ValueOf(saved);
        const auto key = static_cast<engine::KeyCode>(value.value_or(0));
        // The missing value is tested before Refusal runs, so the 0 put in above for an unknown
        // name is not taken for a saved key.
        if (!value || !Refusal(bindings, i, key).empty()) {
            engine::Log::Warning("The saved key \"" + saved + "\" for " + Actions()[i].field +
                                     " cannot be used; the default stays",
                                 &bindings.GetObject());
            continue;
        }
        bindings.*(Actions()[i].key) = key;
    }
}

void ResetToDefaults(KeyBindings& bindings, const std::vector<engine::KeyCode>& defaults) {
    engine::Prefs::Batch batch;
    // Stops at the shorter list: with four defaults only the first four actions are reset. The
    // keys are assigned without Refusal, since a default may still be held by an action that is
    // reset later in the loop.
    for (size_t i = 0; i < Actions().size() && i < defaults.size(); ++i) {
        bindings.*(Actions()[i].key) = defaults[i];
        engine::Prefs::SetString(SavedKey(Actions()[i]), "");
    }
}

// Call it before LoadSaved to keep the scene's own keys; the result can be handed to
// ResetToDefaults as it is.
std::vector<engine::KeyCode> Current(const KeyBindings& bindings) {
    std::vector<engine::KeyCode> keys;
    for (const Action& action : Actions()) keys.push_back(bindings.*(action.key));
    return keys;
}

}  // namespace KeyRebinding
