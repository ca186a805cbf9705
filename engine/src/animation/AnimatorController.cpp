// Reading controllers from their JSON form (parameters, states, transitions), and loading them once.
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <optional>

#include "engine/Log.h"

namespace engine {
namespace {

// Builds a controller from JSON, keeping what is usable and reporting the rest with the file and
// place. FromJson drives a reader that fills the controller in a fixed order: parameters, then
// states, then any-state transitions. The order matters because conditions and destinations are
// stored as indices, found by name in lists that must already be filled. A faulty parameter, state
// or transition is skipped by itself, and only a controller left without states fails as a whole.
// Load adds the shared cache on top.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Keeps references to the controller and the file name, so both must outlive the reader.
class ControllerReader {
public:
    ControllerReader(AnimatorController& machine, const std::string& file) : machine_(machine), file_(file) {}

    void ReadParameters(const Json& json) {
        if (!json.is_object()) return Error("parameters", "expected {\"name\": \"float\" | \"int\" | \"bool\" | \"trigger\", ...}");
        for (const auto& [name, entry] : json.items()) {
            const std::string where = "parameter '" + name + "'";
            // Takes the short form "run": "bool" and the long form "run": {"type": "bool",
            // "default": true}. An object without "type" is passed on whole and fails in
            // ParseType, because it is not a string.
            const Json& type = entry.is_object() && entry.contains("type") ? entry["type"] : entry;
            AnimatorParameter parameter{name, AnimatorParameterType::Float, 0};
            if (!ParseType(type, parameter.type)) {
                Error(where, "the type must be \"float\", \"int\", \"bool\" or \"trigger\"");
                continue;
            }
            if (entry.is_object()) {
                detail::ReportUnknownKeys(entry, {"type", "default"}, file_ + ": " + where);
                const bool flag = parameter.type == AnimatorParameterType::Bool || parameter.type == AnimatorParameterType::Trigger;
                // Flags are stored as numbers too: true becomes 1 and false 0.
                parameter.defaultValue = flag ? detail::BoolAt(entry, "default", false, file_ + ": " + where)
                                              : detail::NumberAt(entry, "default", 0, file_ + ": " + where);
                // An int given as 2.6 starts as 3, so that == and != conditions compare whole
                // numbers.
                if (parameter.type == AnimatorParameterType::Int) parameter.defaultValue = std::round(parameter.defaultValue);
            }
            machine_.parameters.push_back(std::move(parameter));
        }
    }

    /// Names every state first, so transitions may lead to states listed later.
    void ReadStates(const Json& json) {
        if (!json.is_array()) return Error("states", "expected a list of states");
        // Runs parallel to machine_.states: both grow together below, and skipped entries enter
        // neither. With entries A, one unnamed, and B, kept[1] and states[1] are both B.
        std::vector<const Json*> kept;
        for (std::size_t i = 0; i < json.size(); ++i) {
            const Json& s = json[i];
            const std::string where = "state " + std::to_string(i);
            const std::string name = s.is_object() ? detail::StringAt(s, "name", "", file_ + ": " + where) : "";
            // Covers entries that are no object as well as missing, empty or mistyped names. No
            // state ever has an empty name, which ReadTransition relies on.
            if (name.empty()) {
                Error(where, "needs a \"name\"");
                continue;
            }
            // Names must be unique because transitions, defaultState and Play find states by name.
            if (machine_.FindState(name) >= 0) {
                Error("state '" + name + "'", "the name is used twice; the second is skipped");
                continue;
            }
            // A placeholder with no clip and speed 1, filled in by the second pass.
            machine_.states.push_back({name, nullptr, 1, {}});
            kept.push_back(&s);
        }
        // The list no longer grows here, so the reference given to ReadState stays valid.
        for (std::size_t i = 0; i < kept.size(); ++i) ReadState(*kept[i], machine_.states[i]);
    }

    // A faulty entry is left out and the others keep their order, which decides between
    // transitions due at the same moment.
    std::vector<AnimatorTransition> ReadTransitions(const Json& json, const std::string& where, bool anyState) {
        std::vector<AnimatorTransition> out;
        if (!json.is_array()) {
            Error(where, "transitions must be a list");
            return out;
        }
        for (std::size_t i = 0; i < json.size(); ++i)
            if (auto t = ReadTransition(json[i], where + ": transition " + std::to_string(i), anyState)) out.push_back(*t);
        return out;
    }

    void Error(const std::string& where, const std::string& message) const {
        Log::Error(file_ + ": " + where + ": " + message);
    }

private:
    // Names must match exactly, so "Float" is refused. On failure `out` keeps its value.
    static bool ParseType(const Json& type, AnimatorParameterType& out) {
        for (auto t : {AnimatorParameterType::Float, AnimatorParameterType::Int, AnimatorParameterType::Bool,
                       AnimatorParameterType::Trigger})
            if (type.is_string() && type.get<std::string>() == TypeName(t)) {
                out = t;
                return true;
            }
        return false;
    }

    void ReadState(const Json& json, AnimatorState& state) {
        const std::string where = "state '" + state.name + "'";
        const std::string here = file_ + ": " + where;
        detail::ReportUnknownKeys(json, {"name", "clip", "speed", "transitions"}, here);
        state.speed = detail::NumberAt(json, "speed", 1, here);
        if (json.contains("clip")) {
            const Json& clip = json["clip"];
            // An object is a clip written in place, named after the state; a string is the path of
            // a clip file. Anything else leaves the clip null and is reported like a failed load.
            if (clip.is_object()) state.clip = AnimationClip::FromJson(clip, file_, state.name);
            else if (clip.is_string()) state.clip = AnimationClip::Load(clip.get<std::string>());
            // The state is kept all the same, so transitions that lead to it remain valid.
            if (!state.clip) Error(where, "its clip did not load; the state plays nothing");
        }
        if (json.contains("transitions")) state.transitions = ReadTransitions(json["transitions"], where, false);
    }

    std::optional<AnimatorTransition> ReadTransition(const Json& json, const std::string& where, bool anyState) {
        if (!json.is_object()) {
            Error(where, "expected an object");
            return std::nullopt;
        }
        const std::string here = file_ + ": " + where;
        detail::ReportUnknownKeys(json, {"to", "when", "exitTime", "toSelf"}, here);
        AnimatorTransition t;
        const std::string to = detail::StringAt(json, "to", "", here);
        // A missing "to" becomes the empty name, which matches no state, so it ends in the same
        // error as a wrong name.
        t.destination = machine_.FindState(to);
        if (t.destination < 0) {
            Error(where, "\"to\" names no state: '" + to + "'; the transition is skipped");
            return std::nullopt;
        }
        // Exit times count passes of the state: 0.5 is halfway through every pass, 1 the end of
        // the first, and 2.5 halfway through the third.
        t.hasExitTime = json.contains("exitTime");
        t.exitTime = detail::NumberAt(json, "exitTime", 1, here);
        // Unless toSelf is set, an any-state transition is passed over while its destination is
        // current; otherwise, as long as its conditions held, it would keep restarting that state.
        // A state's own transition may lead back to itself without it.
        if (anyState) t.toSelf = detail::BoolAt(json, "toSelf", false, here);
        if (json.contains("when")) {
            const Json& when = json["when"];
            if (!when.is_array()) {
                Error(where, "\"when\" must be a list of conditions; the transition is skipped");
                return std::nullopt;
            }
            for (std::size_t i = 0; i < when.size(); ++i) {
                auto c = ReadCondition(when[i]);
                if (!c) {
                    Error(where + ": condition " + std::to_string(i), c.error + "; the transition is skipped");
                    // One bad condition drops the whole transition. Dropping just the condition
                    // would let the transition fire when it should not.
                    return std::nullopt;
                }
                t.conditions.push_back(c.condition);
            }
        }
        return t;
    }

    struct ConditionOrError {
        AnimatorCondition condition;
        std::string error;
        // Success means an empty error, so each failing return must carry a message.
        explicit operator bool() const { return error.empty(); }
    };

    // "name" or ["name"]: a trigger or bool is set; ["name", false]: a bool is clear;
    // ["name", op, number]: a float (> <) or int (> < == !=) compared.
    ConditionOrError ReadCondition(const Json& json) const {
        // An empty list stays as it is, is no string, and so gets the general message below.
        const Json& head = json.is_array() && !json.empty() ? json[0] : json;
        if (!head.is_string()) return {{}, "expected \"name\", [\"name\", true|false] or [\"name\", op, number]"};
        const std::string name = head.get<std::string>();
        AnimatorCondition c;
        c.parameter = machine_.FindParameter(name);
        if (c.parameter < 0) return {{}, "no parameter is named '" + name + "'"};
        const auto type = machine_.parameters[static_cast<std::size_t>(c.parameter)].type;
        // A bare name counts as size 1, which makes "jump" and ["jump"] the same condition.
        const std::size_t size = json.is_array() ? json.size() : 1;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        if (flag && size == 1) return {c, ""};
        // Only bools may be tested for being clear; a trigger in this form falls through to the
        // message at the end.
        if (type == AnimatorParameterType::Bool && size == 2 && json[1].is_boolean()) {
            c.mode = json[1].get<bool>() ? AnimatorConditionMode::IsSet : AnimatorConditionMode::IsNotSet;
            return {c, ""};
        }
        if (!flag && size == 3 && json[1].is_string() && json[2].is_number()) {
            const std::string op = json[1].get<std::string>();
            // Equality is for ints only, since a changing float seldom hits an exact value.
            const bool isInt = type == AnimatorParameterType::Int;
            c.threshold = json[2].get<float>();
            if (op == ">") c.mode = AnimatorConditionMode::Greater;
            else if (op == "<") c.mode = AnimatorConditionMode::Less;
            else if (op == "==" && isInt) c.mode = AnimatorConditionMode::Equals;
            else if (op == "!=" && isInt) c.mode = AnimatorConditionMode::NotEqual;
            else return {{}, "'" + name + "' is " + TypeName(type) + ": its tests are " + (isInt ? "> < == !=" : "> <")};
            return {c, ""};
        }
        // Reached when the parameter exists but the form does not suit its type, so the message
        // shows the forms that do.
        const char* forms = type == AnimatorParameterType::Trigger ? "\"name\""
                            : type == AnimatorParameterType::Bool  ? "\"name\" or [\"name\", true|false]"
                                                                   : "[\"name\", op, number]";
        return {{}, "'" + name + "' is a " + TypeName(type) + " parameter, tested as " + forms};
    }

    AnimatorController& machine_;
    const std::string& file_;
};

}  // namespace

// Returns the index of the first exact match, or -1. Transitions keep these indices, so the states
// must not be reordered after reading.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index also picks the matching entry in each animator's list of values.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& file) {
    auto machine = std::make_shared<AnimatorController>();
    machine->file = file;
    ControllerReader reader(*machine, file);
    if (!json.is_object()) {
        reader.Error("controller", "expected an object");
        return nullptr;
    }
    detail::ReportUnknownKeys(json, {"parameters", "defaultState", "states", "anyState"}, file);
    if (json.contains("parameters")) reader.ReadParameters(json["parameters"]);
    // A missing "states" is passed as null, which ReadStates reports as not being a list.
    reader.ReadStates(json.contains("states") ? json["states"] : Json());
    // From here on there is at least one state, which the use of states[0] and the fallback to
    // index 0 depend on.
    if (machine->states.empty()) {
        reader.Error("controller", "has no usable state");
        return nullptr;
    }
    if (json.contains("anyState")) machine->anyState = reader.ReadTransitions(json["anyState"], "anyState", true);
    const std::string first = detail::StringAt(json, "defaultState", machine->states[0].name, file);
    machine->defaultState = machine->FindState(first);
    if (machine->defaultState < 0) {
        reader.Error("defaultState", "names no state: '" + first + "'; the first state is used");
        machine->defaultState = 0;
    }
    return machine;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    // Must hold controllers only: entries are found by path alone, and the static cast does not
    // check what type comes back.
    static detail::AnimationCache loaded;
    return std::static_pointer_cast<AnimatorController>(detail::LoadShared(
        path, "animator controller", loaded, [](const Json& json, const std::string& file) { return FromJson(json, file); }));
}

}  // namespace engine
