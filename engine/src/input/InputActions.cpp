// The action table: the game's defaults, edits by name and merging a table from data.
#include "engine/input/InputActions.h"

#include <string>

#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/data/FieldCodec.h"

namespace engine {

// Builds and edits the table that ties action names to keys, pad buttons and stick halves. The
// name is an entry's identity: lookups scan the list for it, and edits change the entry of that
// name or append a new one. Merge reads JSON through the field descriptions declared here and lays
// its entries over what the table already holds. The entries live in vectors, so a pointer from
// Find or FindAxis is good only until the list next changes.
ENGINE_ENUM(PadButton, A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, DPadUp,
            DPadDown, DPadLeft, DPadRight);
ENGINE_ENUM(PadAxis, None, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger);

ENGINE_RECORD(InputAction) {
    FIELD(name);
    FIELD(keys);
    FIELD(buttons);
    FIELD(axis);
    FIELD(axisDirection);
}

ENGINE_RECORD(InputAxis) {
    FIELD(name);
    FIELD(negative);
    FIELD(positive);
}

namespace {

// A pointer into the list (const when the list is), or null.
template <class List>
auto* FindByName(List& list, std::string_view name) {
    for (auto& entry : list)
        if (entry.name == name) return &entry;
    // The cast gives both returns the same pointer type, which the deduced auto* requires.
    return static_cast<decltype(&list[0])>(nullptr);
}

// The whole entry is swapped, not merged field by field: replacing "jump" with an entry that lists
// a single button also drops its old keys.
template <class T>
void Replace(std::vector<T>& list, T entry) {
    if (T* existing = FindByName(list, entry.name)) *existing = std::move(entry);
    else list.push_back(std::move(entry));
}

InputAction MakeAction(std::string name, std::vector<KeyCode> keys, std::vector<PadButton> buttons,
                       PadAxis axis = PadAxis::None, float direction = 1) {
    return InputAction{std::move(name), std::move(keys), std::move(buttons), axis, direction};
}

}  // namespace

InputActions InputActions::Defaults() {
    using K = KeyCode;
    using P = PadButton;
    InputActions table;
    // "left" and "right" share one stick axis and differ in direction alone. SDL's vertical axis
    // grows downwards, which is why "up" takes -1. One key may serve several actions: the up arrow
    // drives both "up" and "jump".
    table.actions = {
        MakeAction("left", {K::LeftArrow}, {P::DPadLeft}, PadAxis::LeftX, -1),
        MakeAction("right", {K::RightArrow}, {P::DPadRight}, PadAxis::LeftX, 1),
        MakeAction("up", {K::UpArrow}, {P::DPadUp}, PadAxis::LeftY, -1),
        MakeAction("down", {K::DownArrow}, {P::DPadDown}, PadAxis::LeftY, 1),
        MakeAction("jump", {K::UpArrow}, {P::A}),
        MakeAction("sword", {}, {P::X}),
        MakeAction("dart", {}, {P::Y}),
        MakeAction("powerDart", {}, {P::RightShoulder}),
        MakeAction("dodge", {K::L}, {P::B}),
        MakeAction("god", {}, {P::LeftShoulder}),
        MakeAction("pause", {}, {P::Start}),
    };
    // An axis names two actions, the negative end first. "moveVertical" therefore reads +1 for up,
    // the opposite sign of the raw stick.
    table.axes = {InputAxis{"move", "left", "right"}, InputAxis{"moveVertical", "down", "up"}};
    return table;
}

const InputAction* InputActions::Find(std::string_view name) const {
    return FindByName(actions, name);
}

const InputAxis* InputActions::FindAxis(std::string_view name) const {
    return FindByName(axes, name);
}

void InputActions::Set(InputAction action) { Replace(actions, std::move(action)); }

void InputActions::SetAxis(InputAxis axis) { Replace(axes, std::move(axis)); }

InputAction& InputActions::Entry(std::string_view name) {
    // The result points into the vector, so callers use it at once, before another entry can be
    // appended.
    if (InputAction* existing = FindByName(actions, name)) return *existing;
    return actions.emplace_back(MakeAction(std::string(name), {}, {}));
}

// Buttons and the stick half stay as they are, unlike Set, which replaces everything.
void InputActions::SetKeys(std::string_view name, std::vector<KeyCode> keys) { Entry(name).keys = std::move(keys); }

// A key already listed is added again; queries ask whether some key matches, so a repeat changes
// no answer.
void InputActions::AddKey(std::string_view name, KeyCode key) { Entry(name).keys.push_back(key); }

// Entries are applied as they are read and are not rolled back, so a false result can still leave
// the table changed by the parts that read cleanly.
bool InputActions::Merge(const nlohmann::json& json, std::string_view source) {
    bool ok = true;
    FieldReader reader;
    // Logging and clearing ok happen in one place, so a problem reported from a nested read also
    // reaches the return value.
    reader.error = [&](const std::string& field, const std::string& message) {
        Log::Error(std::string(source) + ": input table entry " + field + ": " + message);
        ok = false;
    };
    if (!json.is_object()) {
        reader.error("(top)", "expected an object with \"actions\", \"axes\", \"deadZone\", \"pressThreshold\"");
        return false;
    }
    // Reads one list, then keeps only the entries that read cleanly and have a name.
    auto mergeList = [&](const std::string& key, const nlohmann::json& items, auto& list) {
        using Entry = typename std::remove_reference_t<decltype(list)>::value_type;
        if (!items.is_array()) return reader.error(key, "expected a list");
        for (size_t i = 0; i < items.size(); ++i) {
            // Gives messages a path into the data: the third action is reported as actions[2].
            const std::string field = key + "[" + std::to_string(i) + "]";
            // A fresh entry for each item keeps a half-read one out of the table. When a name
            // occurs twice in the data, the later entry wins.
            Entry entry;
            if (!ReadValue(FieldTypeOf<Entry>(), &entry, items[i], reader, field)) continue;
            if (entry.name.empty()) reader.error(field, "has no name");
            else Replace(list, std::move(entry));
        }
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "actions") mergeList(key, value, actions);
        else if (key == "axes") mergeList(key, value, axes);
        else if (key == "deadZone") ReadValue(FieldTypeOf<float>(), &deadZone, value, reader, key);
        else if (key == "pressThreshold") ReadValue(FieldTypeOf<float>(), &pressThreshold, value, reader, key);
        else reader.error(key, "unknown key");
    }
    return ok;
}

}  // namespace engine
