// Changing the ten bindable keys from the menu, saved in the preference store. A change that would
// take a menu key (Escape opens the menu, Enter confirms) or a key another action holds is refused,
// so the player can never be locked out; the defaults of the scene always come back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"
#include "gameflow/DefaultValue.h"

namespace KeyRebinding {

struct Action {
    const char* field;  ///< the KeyBindings field, e.g. "keyJump"
    engine::KeyCode KeyBindings::*key;
};

/// The ten bindable actions, in the menu's order.
const std::vector<Action>& Actions();
/// The key's name as data files spell it ("Space"), "?" for one without a name.
std::string KeyName(engine::KeyCode key);

/// Why `key` cannot be bound to action `index` of `bindings`; empty when it can.
std::string Refusal(const KeyBindings& bindings, size_t index, engine::KeyCode key);
/// Binds and saves; false, with `why` set and nothing changed, when refused.
bool Rebind(KeyBindings& bindings, size_t index, engine::KeyCode key, std::string& why);
/// Applies the saved bindings over the scene's, skipping any that would be refused.
void LoadSaved(KeyBindings& bindings);
/// Puts back `defaults` (the scene's bindings) and forgets the saved ones.
void ResetToDefaults(KeyBindings& bindings, const std::vector<engine::KeyCode>& defaults);
/// The current keys of every action, in order.
std::vector<engine::KeyCode> Current(const KeyBindings& bindings);

}  // namespace KeyRebinding
