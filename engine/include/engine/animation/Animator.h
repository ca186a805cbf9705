// The animator component: runs a controller's state machine on its object and plays the clips.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPose.h"

namespace engine {

/// Plays the states of a controller. It runs first in LateUpdate, after every Update, timed
/// call and routine, so parameters set there take effect in the same frame, and LateUpdate
/// scripts see (and may override) the new pose. It advances in game time (frozen at time
/// scale 0) unless `unscaledTime` is set. Disabling the component freezes the pose and
/// enabling resumes it; deactivating the object rewinds to the default state and parameters.
class Animator : public Component {
public:
    /// The controller resource, loaded when the animator wakes.
    Asset<AnimatorController> controller;
    /// Multiplies the speed of every state; negative values count as 0.
    float speed = 1;
    /// Advance in real time (menus that animate while the game is paused).
    bool unscaledTime = false;

    /// Runs this controller instead of the `controller` resource, from its default state.
    void SetController(std::shared_ptr<const AnimatorController> machine);
    /// The running controller, or null.
    const AnimatorController* Controller() const { return machine_.get(); }
    /// True once a controller runs (it has woken with a loadable controller).
    bool IsInitialised() const { return machine_ != nullptr; }

    /// Sets a float parameter.
    void SetFloat(std::string_view name, float value);
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    /// Sets a bool parameter.
    void SetBool(std::string_view name, bool value);
    /// Sets a trigger; it stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    /// Clears a trigger.
    void ResetTrigger(std::string_view name);
    /// A float parameter's value (0 for an unknown name).
    float GetFloat(std::string_view name) const;
    /// An int parameter's value (0 for an unknown name).
    int GetInteger(std::string_view name) const;
    /// A bool or trigger parameter's value (false for an unknown name).
    bool GetBool(std::string_view name) const;

    /// Switches to a state at once, at a normalised time; its events from there on fire.
    void Play(std::string_view stateName, float normalisedTime = 0);
    /// The current state's name; empty without a controller.
    const std::string& CurrentStateName() const;
    /// Passes through the current state so far: 0.5 halfway through the first, 2.25 a quarter
    /// into the third; 0 without a controller.
    float NormalisedTime() const { return normalised_; }
    /// The current state's clip, or null.
    const AnimationClip* CurrentClip() const;
    /// The length in seconds of the first clip of that name among the controller's states;
    /// none without a controller or such a clip.
    std::optional<float> ClipLength(std::string_view clipName) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Value {
        double number = 0;  // float and int parameters (a double holds every int exactly)
        bool set = false;  // bool and trigger parameters
    };

    const AnimatorState* State() const;
    void Reset();
    void Enter(int state, float normalisedTime);
    void Advance(float seconds);
    bool Holds(const AnimatorTransition& transition) const;
    bool Fire(float from, float to);
    /// The earliest transition ready within [from, to] of the current state and where it fires.
    const AnimatorTransition* NextTransition(float from, float to, float& at) const;
    Value* Parameter(std::string_view name, AnimatorParameterType type, const char* action);
    const Value* Parameter(std::string_view name, AnimatorParameterType type, const char* action) const;
    /// Warns once per controller and `key`, naming the controller and this object.
    void Warn(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> machine_;
    std::vector<Value> values_;
    int state_ = -1;
    float normalised_ = 0;
    bool freshEntry_ = true;  // events at the entry time are still due
    unsigned entries_ = 0;    // counts state entries, so event handlers that switch states stop the pass
    bool rewindOnEnable_ = false;
    ClipPose pose_;
};

}  // namespace engine
