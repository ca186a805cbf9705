// The animator: parameters, the state machine's transitions, clip events and the pose.
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "data/CallCheck.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

// Installed with the component, so wherever animators exist, data files can name controllers.
static const bool controllerLoaderInstalled = [] {
    // Going through Load means objects that name the same path share one controller while it is in
    // use.
    AssetLoaders::Set<AnimatorController>("animator controller",
                                          [](const std::string& path) { return AnimatorController::Load(path); });
    return true;
}();

ENGINE_CLASS(Animator, engine::Component) {
    FIELD(controller);
    FIELD(speed);
    FIELD(unscaledTime);
    // First in LateUpdate: after every Update, timed call and routine, before late scripts.
    builder.ExecutionOrder(std::numeric_limits<int>::min());
}

namespace {

// The events of the controller's clips name methods of this object's components. One that no
// component has is an error, reported once per clip and method when the controller loads.
void CheckEvents(const AnimatorController& machine, const Object& object) {
    for (const AnimatorState& state : machine.states) {
        const AnimationClip* clip = state.clip.get();
        // A state may have no clip, and then has no events to check.
        if (!clip) continue;
        for (const ClipEvent& e : clip->events)
            if (!detail::HasMethod(object, e.method))
                clip->warnings.Error("event " + e.method,
                               clip->file + ": the event " + e.method + " at " + Format::FormatFixed(e.time, 2) +
                                   " s: no component of '" + detail::PathOf(object) + "' has this method",
                               &object);
    }
}

// Bounds the switches of one frame, so transitions that lead round in a circle cannot hang it.
constexpr int kMaxSwitchesPerFrame = 8;
// Bounds the loops of one frame whose events are fired (a tiny clip at a high speed).
constexpr float kMaxLoopsPerFrame = 1000;

// The article is part of the text because Parameter builds sentences from it, such as "'hp' is an
// int, not a float".
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}

// Where an exit-time transition fires within [from, to], if it does: from 1 on it is due once
// the time is reached; below 1 it comes round at that fraction of every loop.
bool ExitPoint(float exitTime, float from, float to, bool fresh, float& point) {
    if (exitTime >= 1) {
        // Past the exit time the transition is due at once, and stays due each frame until its
        // conditions hold. With exitTime 1, a step from 0.9 to 1.2 gives 1, and a later step from
        // 1.2 gives 1.2.
        point = std::max(from, exitTime);
        return point <= to;
    }
    // With exitTime 0.25, a step from 1.1 to 1.3 gives 1.25, which is due. A step from 1.5 to 1.7
    // first gives 1.25, already passed, so the point moves to 2.25 and is not due.
    point = std::floor(from) + exitTime;
    if (point < from || (point == from && !fresh)) point += 1;  // an exact hit was tried last frame
    return point <= to;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> machine) {
    // Checked here because Reset enters defaultState and State indexes the list with it unchecked.
    // A refused controller leaves the animator with none, not with its previous one.
    if (machine && (machine->states.empty() || machine->defaultState < 0 ||
                    machine->defaultState >= static_cast<int>(machine->states.size()))) {
        Log::Error("Animator controller '" + machine->file + "' has no default state; not used", &GetObject());
        machine = nullptr;
    }
    machine_ = std::move(machine);
    Reset();
}

// A controller handed over before Awake wins over the path in the field. Reset runs in either
// case, so parameters and state start from the defaults.
void Animator::Awake() {
    if (!machine_ && !controller.path.empty()) {
        machine_ = AnimatorController::Load(controller.path);
        if (machine_) CheckEvents(*machine_, GetObject());
    }
    Reset();
}

// Rewinds only if OnDisable saw the object itself inactive; re-enabling just the component resumes
// where it stopped.
void Animator::OnEnable() {
    if (!rewindOnEnable_) return;
    rewindOnEnable_ = false;
    Reset();
}

void Animator::OnDisable() {
    // Disabling the component freezes the pose; deactivating the object starts it over.
    if (!GetObject().ActiveInHierarchy()) rewindOnEnable_ = true;
}

// Brings parameters and state back to the controller's defaults. Without a controller state_ stays
// -1, which makes State return null.
void Animator::Reset() {
    values_.clear();
    state_ = -1;
    normalised_ = 0;
    if (!machine_) return;
    // values_ runs parallel to the controller's parameters, so one index serves both. The default
    // fills both halves and the type decides which is read: a bool that defaults to true is stored
    // as 1 and set.
    for (const AnimatorParameter& p : machine_->parameters) values_.push_back({p.defaultValue, p.defaultValue != 0});
    Enter(machine_->defaultState, 0);
}

// The single way into a state, for transitions, Play and Reset alike. Raising entries_ lets Fire
// notice a switch made by an event handler, even one back into the same state. freshEntry_ lets an
// event or exit time exactly at the entry point count once.
void Animator::Enter(int state, float normalisedTime) {
    state_ = state;
    normalised_ = normalisedTime;
    freshEntry_ = true;
    ++entries_;
    pose_.Bind(State()->clip.get(), GetObject());
}

const AnimatorState* Animator::State() const {
    return machine_ && state_ >= 0 ? &machine_->states[static_cast<std::size_t>(state_)] : nullptr;
}

void Animator::LateUpdate() {
    if (!machine_) return;
    const Clock& clock = GetWorld().GetClock();
    // A negative speed counts as 0, so the animator stands still and never runs backwards.
    Advance((unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime) * std::max(speed, 0.0f));
}

// Moves the state machine on by the given seconds, then writes the pose once. Each turn of the
// loop runs the current state up to its next transition, fires the events on the way, and gives
// the time left over to the next state, so a long frame can pass through several states.
void Animator::Advance(float seconds) {
    // No time, no change: a paused game keeps its triggers and fires no events.
    for (int hop = 0; seconds > 0 && hop < kMaxSwitchesPerFrame; ++hop) {
        const AnimatorState& state = *State();
        // With a length of 2 s and a speed of 1 the rate is 0.5, so a step of 0.1 s adds 0.05 to
        // the normalised time.
        const float rate = std::max(state.speed, 0.0f) / state.Length();  // passes per second
        const float from = normalised_;
        const float to = from + seconds * rate;
        float at = to;
        const AnimatorTransition* next = NextTransition(from, to, at);
        // Stored before Fire, so it is in place if a handler calls Play; writing it afterwards
        // would overwrite the time Play asked for.
        normalised_ = at;
        if (!Fire(from, at)) break;  // an event handler chose another state
        if (!next) break;
        // Leaving at 1.0 from 0.9 at a rate of 0.5 uses 0.2 s; the rest runs in the next state. At
        // rate 0 no time has been used, and the guard avoids dividing by zero.
        if (rate > 0) seconds -= (at - from) / rate;
        // Triggers are used up only by the transition that is taken. One that is merely tested, or
        // whose switch a handler's Play overrides, leaves them set.
        for (const AnimatorCondition& c : next->conditions)
            if (machine_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[static_cast<std::size_t>(c.parameter)].set = false;
        Enter(next->destination, 0);
    }
    const AnimatorState& state = *State();
    if (!state.clip) return;
    // A looping clip keeps only the fraction, so 2.25 shows the pose at 0.25. Other clips stop at
    // 1 and hold their last pose while normalised_ goes on counting for exit times.
    const float passes = state.clip->loop ? normalised_ - std::floor(normalised_) : std::min(normalised_, 1.0f);
    pose_.Apply(passes * state.clip->length);
}

// All conditions must hold, and an empty list holds too, so a transition with only an exit time
// fires as soon as that is reached.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const double threshold = c.threshold;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::IsSet: holds = v.set; break;
            case AnimatorConditionMode::IsNotSet: holds = !v.set; break;
            case AnimatorConditionMode::Greater: holds = v.number > threshold; break;
            case AnimatorConditionMode::Less: holds = v.number < threshold; break;
            case AnimatorConditionMode::Equals: holds = v.number == threshold; break;
            case AnimatorConditionMode::NotEqual: holds = v.number != threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Picks the transition that comes due earliest between from and to and puts its time in `at`,
// which is left alone if there is none.
const AnimatorTransition* Animator::NextTransition(float from, float to, float& at) const {
    const AnimatorTransition* best = nullptr;
    auto consider = [&](const AnimatorTransition& t) {
        // Without an exit time the transition is due at the very start of the step.
        float point = from;
        if (t.hasExitTime && !ExitPoint(t.exitTime, from, to, freshEntry_, point)) return;
        // The strict comparison lets the first one considered win a tie. Any-state transitions are
        // considered first, so they beat the state's own at the same moment.
        if ((!best || point < at) && Holds(t)) {
            best = &t;
            at = point;
        }
    };
    for (const AnimatorTransition& t : machine_->anyState)
        if (t.destination != state_ || t.toSelf) consider(t);
    for (const AnimatorTransition& t : State()->transitions) consider(t);
    return best;
}

// Sends the events after `from` up to and including `to`, and returns false once a handler has
// entered another state. Excluding `from` stops an event on a frame boundary from firing twice;
// only a fresh entry includes it, so that an event at time 0 is not lost.
bool Animator::Fire(float from, float to) {
    const bool fromIncluded = freshEntry_;
    freshEntry_ = false;
    const AnimationClip* clip = State()->clip.get();
    if (!clip || clip->events.empty()) return true;
    const unsigned entry = entries_;
    const float lastLoop = clip->loop ? std::min(std::floor(to), std::floor(from) + kMaxLoopsPerFrame) : 0;
    // Each turn covers one pass of the clip. For a looping clip of 2 s with an event at 1.5 s, a
    // step from 0.7 to 1.8 fires it at 0.75 and at 1.75. A clip that does not loop has pass 0
    // only.
    for (float loop = clip->loop ? std::floor(from) : 0; loop <= lastLoop; ++loop) {
        for (const ClipEvent& e : clip->events) {
            // An event timed beyond the clip's end fires at the end of the pass.
            const float point = loop + std::min(e.time / clip->length, 1.0f);
            // Stopping here relies on the clip's events being in ascending order of time.
            if (point > to) break;
            if (point < from || (point == from && !fromIncluded)) continue;
            GetObject().SendMessage(e.method, e.argument);
            // The remaining events belong to the state just left, so they are dropped.
            if (entries_ != entry) return false;
        }
    }
    return true;
}

Animator::Value* Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* action) {
    return const_cast<Value*>(std::as_const(*this).Parameter(name, type, action));
}

// Finds the value behind a name, or null if the caller should do nothing. Without a controller
// that is silent. An unknown name warns once whatever the action, a wrong type once for each
// action.
const Animator::Value* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                            const char* action) const {
    if (!machine_) return nullptr;
    const int index = machine_->FindParameter(name);
    if (index >= 0) {
        const AnimatorParameterType actual = machine_->parameters[static_cast<std::size_t>(index)].type;
        // Bool access also accepts triggers, so GetBool can look at one without using it up. The
        // reverse is refused: SetTrigger on a bool only warns.
        if (actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger))
            return &values_[static_cast<std::size_t>(index)];
        Warn("type " + std::string(name) + action,
             "'" + std::string(name) + "' is " + TypeName(actual) + ", not " + TypeName(type) + "; " + action + " ignored");
        return nullptr;
    }
    Warn("parameter " + std::string(name), "no parameter is named '" + std::string(name) + "'; " + action + " ignored");
    return nullptr;
}

// Needs a controller, as its callers have checked. The keys are kept by the controller, so
// animators that share it also share each warning.
void Animator::Warn(const std::string& key, const std::string& message) const {
    machine_->warnings(key, "Animator controller '" + machine_->file + "' on '" + GetObject().Name() + "': " + message,
                       &GetObject());
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Float, "SetFloat")) v->number = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Int, "SetInteger")) v->number = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Bool, "SetBool")) v->set = value;
}

// The trigger stays set across frames until a transition that tests it is taken, or ResetTrigger
// or Reset clears it.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) v->set = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->set = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return v ? static_cast<float>(v->number) : 0;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return v ? static_cast<int>(v->number) : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->set;
}

// Enters the state at once, without testing conditions, and restarts it if it is already current.
// Parameters and triggers keep their values. The new pose is written by the next Advance, or by
// the running one if an event handler made the call.
void Animator::Play(std::string_view stateName, float normalisedTime) {
    if (!machine_) return;
    const int state = machine_->FindState(stateName);
    if (state < 0) {
        Warn("state " + std::string(stateName), "no state is named '" + std::string(stateName) + "'; Play ignored");
        return;
    }
    Enter(state, normalisedTime);
}

const std::string& Animator::CurrentStateName() const {
    // Static because a reference is returned, which must stay valid after the call.
    static const std::string none;
    return State() ? State()->name : none;
}

const AnimationClip* Animator::CurrentClip() const { return State() ? State()->clip.get() : nullptr; }

// The first state whose clip has this name decides. The length is the clip's own, not adjusted for
// the speed of the state or the animator.
std::optional<float> Animator::ClipLength(std::string_view clipName) const {
    if (!machine_) return std::nullopt;
    for (const AnimatorState& s : machine_->states)
        if (s.clip && s.clip->name == clipName) return s.clip->length;
    return std::nullopt;
}

}  // namespace engine
