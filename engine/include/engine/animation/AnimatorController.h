// Animator controllers: the parameters, states and transitions an animator runs, read from JSON.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  ///< Bool and trigger: non-zero is set; int: the whole number.
};

enum class AnimatorConditionMode { IsSet, IsNotSet, Greater, Less, Equals, NotEqual };

/// One test on a parameter; a transition needs all of its conditions.
struct AnimatorCondition {
    int parameter = 0;  ///< Index in the controller's parameters.
    AnimatorConditionMode mode = AnimatorConditionMode::IsSet;
    float threshold = 0;
};

/// A switch to another state; it happens at once, without blending.
struct AnimatorTransition {
    int destination = 0;  ///< Index in the controller's states.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the switch: below 1 it comes round once per loop, from 1 on once.
    float exitTime = 1;
    /// Any-state transitions only: may restart the state it leads to.
    bool toSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< Null plays nothing for one second per loop.
    float speed = 1;
    std::vector<AnimatorTransition> transitions;

    /// Seconds of one pass through the state at speed 1.
    float Length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

/// A state machine shared by every animator that uses it.
struct AnimatorController {
    std::string file;  ///< The file it came from, for messages.
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  ///< Tried before the current state's own.
    int defaultState = 0;
    WarnOnce warnings;

    /// The state of that name, or -1.
    int FindState(std::string_view name) const;
    /// The parameter of that name, or -1.
    int FindParameter(std::string_view name) const;

    /// Reads the JSON form of a controller; faults are logged naming `file` and the faulty
    /// part is skipped. Null when it has no usable state.
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, const std::string& file);
    /// Loads a controller resource ("Anim/Hero" reads Anim/Hero.json) with its clips, once,
    /// and shares it; null, with an error naming the file, when missing or broken.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
};

}  // namespace engine
