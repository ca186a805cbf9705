// A world with one animated object, controllers built from JSON text, and an event recorder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"

namespace animator_test {

/// Records the animation events it receives, in order.
class AnimatorEventRecorder : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    /// Runs in this component's Update, before the animators of the frame.
    std::function<void()> everyUpdate;
    void Hit() { calls.push_back("Hit"); }
    void Sound(int combo) { calls.push_back("Sound" + std::to_string(combo)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    void StopHere();  // plays "Other": a handler that switches states mid-frame

protected:
    void Update() override {
        if (everyUpdate) everyUpdate();
    }
};

class AnimatorRig : public testing::Test {
protected:
    /// Runs `controllerJson` (comments allowed) on the hero.
    void Use(const std::string& controllerJson) {
        const auto json = engine::Json::parse(controllerJson, nullptr, true, true);
        machine = engine::AnimatorController::FromJson(json, "test.json");
        ASSERT_TRUE(machine);
        animator->SetController(machine);
    }
    void Frames(int n, float seconds = engine::kHeadlessFrameTime) {
        for (int i = 0; i < n; ++i) world.Step(seconds);
    }
    const std::string& StateName() const { return animator->CurrentStateName(); }

    engine::World world;
    engine::Object* hero = world.CreateObject("Hero");
    engine::Animator* animator = hero->AddComponent<engine::Animator>();
    AnimatorEventRecorder* recorder = hero->AddComponent<AnimatorEventRecorder>();
    std::shared_ptr<engine::AnimatorController> machine;
};

}  // namespace animator_test
