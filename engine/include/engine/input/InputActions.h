// The game's named actions and what drives them: keys, pad buttons and stick directions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/KeyCode.h"
#include "engine/input/PadButton.h"

namespace engine {

/// One action ("jump") and its sources; any of them drives it.
struct InputAction {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<PadButton> buttons;
    PadAxis axis = PadAxis::None;  ///< A stick or trigger that also drives it...
    float axisDirection = 1;       ///< ...when pushed this way (+1 or -1).
};

/// A value from -1 to 1 made of two actions: "move" is "right" minus "left".
struct InputAxis {
    std::string name;
    std::string negative;
    std::string positive;
};

/// The table of actions and axes, editable at run time and from data.
class InputActions {
public:
    /// The game's table: the pad layout, the arrows and L; the bindable keys come from scene data.
    static InputActions Defaults();

    /// The action of that name, or null.
    const InputAction* Find(std::string_view name) const;
    /// The axis of that name, or null.
    const InputAxis* FindAxis(std::string_view name) const;
    /// Adds an action, or replaces the one of the same name.
    void Set(InputAction action);
    /// Adds an axis, or replaces the one of the same name.
    void SetAxis(InputAxis axis);
    /// Replaces the keys of an action and keeps its pad sources; adds the action when missing.
    void SetKeys(std::string_view name, std::vector<KeyCode> keys);
    /// Adds one more key to an action (adding the action when missing).
    void AddKey(std::string_view name, KeyCode key);
    /// Merges a data file's table: {"actions": [...], "axes": [...], "deadZone": 0.2,
    /// "pressThreshold": 0.5}. Entries replace those of the same name; each problem is logged
    /// with `source` and the faulty entry is skipped. False when anything was wrong.
    bool Merge(const nlohmann::json& json, std::string_view source);

    std::vector<InputAction> actions;
    std::vector<InputAxis> axes;
    /// Stick travel that counts as rest.
    float deadZone = 0.25f;
    /// Stick travel (after the dead zone) at which an action counts as held.
    float pressThreshold = 0.5f;

private:
    InputAction& Entry(std::string_view name);
};

}  // namespace engine
