// An animator controller with every parameter the hero sets, for tests that build a hero in code.
#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"

namespace testing_support {

inline std::shared_ptr<engine::AnimatorController> HeroAnimatorController() {
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->file = "test hero";
    for (const char* t : {"doubleJump", "sitDown", "hurt", "dead", "reset", "finish"})
        machine->parameters.push_back({t, engine::AnimatorParameterType::Trigger, 0});
    for (const char* b : {"isGrounded", "isWall", "isDogging", "isDoggingSkill"})
        machine->parameters.push_back({b, engine::AnimatorParameterType::Bool, 0});
    for (const char* f : {"speed", "height_speed"})
        machine->parameters.push_back({f, engine::AnimatorParameterType::Float, 0});
    machine->states.push_back({});
    machine->states.back().name = "Idle";
    return machine;
}

}  // namespace testing_support
