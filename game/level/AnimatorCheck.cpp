/*
 * Checks, without running the game, that animators and the components driving them agree on names
 * and types. Tables list the parameters, clips and event methods that particular component classes
 * depend on. CheckAnimators walks the placed components: an Animator has its clip events matched
 * to methods on its own object, and a component of a listed class has its needs looked up in the
 * controller of the animator it drives. Mismatches are appended to the caller's list as findings
 * and nothing is changed, so one run reports all it meets.
 */
#include "level/AnimatorCheck.h"

#include <string>
#include <variant>

#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "level/ContentSources.h"

namespace {

using Type = engine::AnimatorParameterType;
using Findings = std::vector<ContentFinding>;

// The table fills these members by position, so their order matters. A conditional entry with a
// fixed name, such as {Type::Trigger, "shoot", nullptr, "attackType", kRange}, passes a null
// nameField to reach the condition.
struct Parameter {
    Type type;
    const char* name;
    const char* nameField = nullptr;  // when set, the parameter is named by this string field
    const char* whenField = nullptr;  // when set, needed only while this whole-number field...
    long long whenValue = 0;          // ...holds this value
};

// SmartEnemyGrounded's attackType (ATTACKTYPE), whose attack sets a trigger of its own.
enum AttackType : long long { kRange = 0, kMelee = 1, kThrow = 2, kCallMinion = 3 };

// The class name is the registered one. CheckAnimators looks each up in the registry, since a
// misspelt name would match no component and its checks would silently not run.
struct AnimatorNeed {
    const char* className;
    std::vector<Parameter> parameters;
};

// What each component sets on its animator whatever the level does with it.
const std::vector<AnimatorNeed>& Needs() {
    // Keep a row in step with its component: a parameter set in code but not listed here goes
    // unchecked. In rows with a nameField the literal name is a placeholder, because
    // CheckParameters takes the name from the component's field or skips the entry.
    static const std::vector<AnimatorNeed> needs = {
        {"Player", {{Type::Float, "speed"}, {Type::Float, "height_speed"}, {Type::Bool, "isGrounded"},
                    {Type::Bool, "isWall"}, {Type::Int, "combo_"}, {Type::Trigger, "doubleJump"},
                    {Type::Trigger, "sitDown"}, {Type::Trigger, "range_attack"}, {Type::Trigger, "finish"},
                    {Type::Trigger, "hurt"}, {Type::Trigger, "dead"}, {Type::Trigger, "reset"}}},
        {"SmartEnemyGrounded", {{Type::Float, "speed"}, {Type::Bool, "isRunning"}, {Type::Bool, "parachute"},
                                {Type::Bool, "eating"}, {Type::Trigger, "hit"}, {Type::Trigger, "die"},
                                {Type::Trigger, "shoot", nullptr, "attackType", kRange},
                                {Type::Trigger, "melee", nullptr, "attackType", kMelee},
                                {Type::Trigger, "throw", nullptr, "attackType", kThrow},
                                {Type::Trigger, "callMinion", nullptr, "attackType", kCallMinion}}},
        {"EnemyBomberAttack", {{Type::Trigger, "bomberBlinking"}}},
        {"EnemyJumping", {{Type::Bool, "isGrounded"}, {Type::Trigger, "jump"}, {Type::Trigger, "die"}}},
        {"EnemyHitAndHide", {{Type::Bool, "showUp"}}},
        {"EnemyGrounded", {{Type::Float, "speed"}, {Type::Trigger, "hurt"}, {Type::Trigger, "die"}}},
        {"SmartProjectileAttack", {{Type::Trigger, "fire"}, {Type::Trigger, "idle"}}},
        {"MonsterSnail", {{Type::Bool, "hit"}, {Type::Trigger, "shake"}}},
        {"BOSS_1", {{Type::Float, "speed"}, {Type::Bool, "isDead"}, {Type::Bool, "isFlying"},
                    {Type::Bool, "isFlyingAttack"}, {Type::Bool, "boomerangAttack"}, {Type::Trigger, "showup"},
                    {Type::Trigger, "hit"}, {Type::Trigger, "die"}, {Type::Trigger, "Throw"},
                    {Type::Trigger, "SuperAttack"}, {Type::Trigger, "fallingAttack"}, {Type::Trigger, "fallingAttackB"},
                    {Type::Trigger, "SkillSpread"}, {Type::Trigger, "", "animMeleeAttackTrigger"},
                    {Type::Trigger, "", "TA_Trigger"}}},
        {"BOSS_2", {{Type::Trigger, "Attack"}, {Type::Trigger, "Dead"}}},
        {"BOSS_3", {{Type::Trigger, "Dead"}}},
        {"Block", {{Type::Trigger, "hit"}}},
        {"Bridge", {{Type::Trigger, "Shake"}, {Type::Trigger, "reset"}}},
        {"Spring", {{Type::Trigger, "push"}}},
        {"FlameFire", {{Type::Trigger, "fire"}}},
        {"StandFallingSpikedObject", {{Type::Trigger, "shake"}, {Type::Trigger, "reset"}}},
        {"PlatformControllerSwitcher", {{Type::Bool, "open"}}},
        {"RotateObjController", {{Type::Bool, "open"}}},
        {"PressureSwitchEvent", {{Type::Bool, "state"}}},
        {"GameFinishFlag", {{Type::Bool, "finish"}}},
        {"AutoSetBoolAnim", {{Type::Bool, "", "boolName"}}},
        {"KeyUI", {{Type::Bool, "got"}, {Type::Bool, "get"}, {Type::Trigger, "use"}}},
        {"BtnPressFX", {{Type::Bool, "holding"}}},
        {"MainMenu_ChracterChoose", {{Type::Trigger, "Pick"}}},
        {"StoryComic", {{Type::Trigger, "", "animNextScene"}}},
        {"BirdAI", {{Type::Trigger, "", "hitEventName"}, {Type::Trigger, "", "deadEventName"}}},
        {"MonsterSimpleAI", {{Type::Trigger, "", "hitEventName"}, {Type::Trigger, "", "deadEventName"}}},
    };
    return needs;
}

// Clips components time themselves by, named by a field (the effect's life).
struct ClipNeed {
    const char* className;
    const char* clipField;
};
// The named field holds the clip's name, so each placed component can wait for a different clip.
constexpr ClipNeed kClipNeeds[] = {{"AnimDisableAuto", "clipName"}};

// Event methods a component's animator must call (the flame's burst ends by itself).
struct EventNeed {
    const char* className;
    const char* method;
};
constexpr EventNeed kEventNeeds[] = {{"FlameFire", "Stopped"}};

constexpr const char* kNoEvent = "n/a";  // a configured trigger name that means "none"

// Gives the words used in findings, both for the type a component sets and for the type the
// controller declares.
const char* TypeName(Type type) {
    switch (type) {
        case Type::Float: return "float";
        case Type::Int: return "int";
        case Type::Bool: return "bool";
        case Type::Trigger: return "trigger";
    }
    return "?";
}

// Searches depth first: the object's own components, then each child's whole subtree before the
// next child. An animator deep under the first child is therefore chosen over one directly on the
// second.
const engine::Animator* FirstAnimator(const engine::Object& object) {
    for (const auto& c : object.Components())
        if (auto* a = dynamic_cast<const engine::Animator*>(c.get())) return a;
    for (const engine::Transform* child : object.GetTransform().Children())
        if (const engine::Animator* a = FirstAnimator(child->GetObject())) return a;
    return nullptr;
}

// The animator a component drives: the one its animator field names, else the first on its
// object or below it.
const engine::Animator* AnimatorOf(const engine::Component& c) {
    const engine::Animator* named = nullptr;
    c.Class().ForEachField([&](const engine::FieldInfo& f) {
        // A field of another type is passed over, and an empty animator reference leaves `named`
        // null, so a later field can still supply one. The first reference that is set wins.
        if (named || f.type->type != typeid(engine::Ref<engine::Animator>)) return;
        // The field's address is asked for with a non-const component, hence the cast; the value
        // is only read.
        named = static_cast<const engine::Ref<engine::Animator>*>(f.address(const_cast<engine::Component*>(&c)))->Get();
    });
    return named ? named : FirstAnimator(c.GetObject());
}

// Null when the animator has no controller; CheckEvents and CheckParameters then report nothing
// for it.
const engine::AnimatorController* ControllerOf(const engine::Animator& animator) { return animator.controller.Get(); }

std::string Where(const engine::AnimatorController& controller) { return " (controller " + controller.file + ")"; }

// States may have no clip, so the pointer is tested before the name.
bool HasClip(const engine::AnimatorController& controller, const std::string& clip) {
    for (const engine::AnimatorState& s : controller.states)
        if (s.clip && s.clip->name == clip) return true;
    return false;
}

// Compares the method name only; whether the argument fits is left to CheckEvents.
bool HasEvent(const engine::AnimatorController& controller, const std::string& method) {
    for (const engine::AnimatorState& s : controller.states)
        if (s.clip)
            for (const engine::ClipEvent& e : s.clip->events)
                if (e.method == method) return true;
    return false;
}

// Every event of every clip reaches a method of a component on the animator's object, with an
// argument of the kind it takes.
void CheckEvents(const std::string& file, const engine::Animator& animator, Findings& out) {
    const engine::AnimatorController* controller = ControllerOf(animator);
    if (!controller) return;
    for (const engine::AnimatorState& s : controller->states) {
        if (!s.clip) continue;
        for (const engine::ClipEvent& e : s.clip->events) {
            // One component that accepts the call is enough. wrongArgument only picks the wording
            // when none does, telling a method with the wrong parameter from a method that is not
            // there at all.
            bool reached = false, wrongArgument = false;
            for (const auto& c : animator.GetObject().Components())
                if (const engine::MethodInfo* m = c->Class().FindMethod(e.method)) {
                    // An argIndex of 0 accepts an event with any argument; otherwise it must equal
                    // the index of the alternative the event's argument holds. A method with
                    // argIndex 2 thus rejects an event whose argument has index 1.
                    if (m->argIndex == 0 || m->argIndex == static_cast<int>(e.argument.index())) reached = true;
                    else wrongArgument = true;
                }
            if (!reached)
                out.push_back({file, animator.GetObject().Name(),
                               "clip " + s.clip->name + " calls " + e.method +
                                   (wrongArgument ? " with the wrong kind of argument" : ", which no component here has") +
                                   Where(*controller)});
        }
    }
}

void CheckParameters(const std::string& file, const engine::Component& c, Findings& out) {
    const engine::Animator* animator = nullptr;
    const engine::AnimatorController* controller = nullptr;
    // The animator is searched for only once a class in the tables matches, and what is found is
    // kept for the three loops below. A component with no animator or no controller is skipped
    // without a finding.
    auto resolve = [&] {
        if (!animator) animator = AnimatorOf(c);
        if (animator && !controller) controller = ControllerOf(*animator);
        return controller != nullptr;
    };
    const std::string owner = c.GetObject().Name();
    for (const AnimatorNeed& need : Needs()) {
        // The class test comes first so that components outside the table cost no search through
        // their children. The loop runs on after a match, so a component can meet several rows.
        if (!IsClass(c, need.className) || !resolve()) continue;
        for (const Parameter& p : need.parameters) {
            // A SmartEnemyGrounded with attackType 1 needs "melee" but not "shoot", "throw" or
            // "callMinion", so only the trigger of its own attack is looked for.
            if (p.whenField && WholeFieldOf(c, p.whenField) != p.whenValue) continue;
            std::string name = p.name;
            if (p.nameField) {
                const std::string* value = FieldOf<std::string>(c, p.nameField);
                // An unset name or "n/a" means the component has no such trigger configured, so
                // there is nothing to look for.
                if (!value || value->empty() || *value == kNoEvent) continue;
                name = *value;
            }
            const int index = controller->FindParameter(name);
            // A negative index means not found, and an empty parameter stands in so that the
            // vector is not read out of range. The conditional yields a temporary, which the const
            // reference keeps alive to the end of the loop body.
            const auto& found = index >= 0 ? controller->parameters[static_cast<std::size_t>(index)]
                                           : engine::AnimatorParameter{};
            // A trigger is accepted where a component sets a bool, but not the other way round: a
            // component that sets a trigger needs a parameter declared as one. Floats and ints
            // must match exactly.
            const bool fits = index >= 0 && (found.type == p.type || (p.type == Type::Bool && found.type == Type::Trigger));
            if (!fits)
                out.push_back({file, owner,
                               std::string(need.className) + " sets the " + TypeName(p.type) + " \"" + name + "\"" +
                                   (index < 0 ? ", which its animator lacks" : ", which its animator has as a " +
                                                                                   std::string(TypeName(found.type))) +
                                   Where(*controller)});
        }
    }
    for (const ClipNeed& need : kClipNeeds) {
        if (!IsClass(c, need.className) || !resolve()) continue;
        const std::string* clip = FieldOf<std::string>(c, need.clipField);
        // A null pointer means the field could not be read as a string, and the check is left out.
        // Unlike the parameter names above, "n/a" has no special meaning here.
        if (clip && !HasClip(*controller, *clip))
            out.push_back({file, owner,
                           std::string(need.className) + " times itself by the clip \"" + *clip +
                               "\", which its animator lacks" + Where(*controller)});
    }
    // One clip in any state that calls the method satisfies the need.
    for (const EventNeed& need : kEventNeeds)
        if (IsClass(c, need.className) && resolve() && !HasEvent(*controller, need.method))
            out.push_back({file, owner,
                           std::string(need.className) + " needs a clip event calling " + need.method + Where(*controller)});
}

}  // namespace

void CheckAnimators(const ContentSources& content, std::vector<ContentFinding>& out) {
    // This tests the checker's own table, so the finding names this source file and the class
    // instead of a content file and an object.
    for (const AnimatorNeed& need : Needs())
        if (!engine::Registry::Find(need.className))
            out.push_back({"level/AnimatorCheck.cpp", need.className, "the checker names a class the game lacks"});
    // Parameters are checked from the component's side and events from the animator's, so an
    // animator that no listed component drives still has its events checked.
    content.ForEachPlaced([&](const std::string& file, const engine::Component& c) {
        if (auto* animator = dynamic_cast<const engine::Animator*>(&c)) CheckEvents(file, *animator, out);
        CheckParameters(file, c, out);
    });
}
