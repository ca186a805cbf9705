// Animator cost: 1,000 characters a frame, each switching states, firing events and keying parts.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Sets both the number of characters built and the divisor of the "per animator" figure, so the
// two stay in step.
constexpr int kAnimators = 1000;

// Idle and Run keep sprite frames on the body and turn and fade the arm; Run fires a step event.
constexpr const char* kController = R"({
    "parameters": {"speed": "float", "grounded": {"type": "bool", "default": true}, "hurt": "trigger"},
    "states": [
        {"name": "Idle", "clip": {"name": "Idle", "frameRate": 8, "loop": true, "curves": [
            {"property": "sprite", "frames": ["Hero#idle_0", "Hero#idle_1", "Hero#idle_2", "Hero#idle_3"]},
            {"path": "Arm", "property": "rotation", "keys": [[0, 0], [0.25, 10], [0.5, 0]]}]},
         "transitions": [{"to": "Run", "when": [["speed", ">", 0.1], "grounded"]}]},
        {"name": "Run", "clip": {"name": "Run", "frameRate": 12, "loop": true, "curves": [
            {"property": "sprite", "frames": ["Hero#run_0", "Hero#run_1", "Hero#run_2", "Hero#run_3", "Hero#run_4", "Hero#run_5"]},
            {"path": "Arm", "property": "rotation", "keys": [[0, -30], [0.25, 30], [0.5, -30]]},
            {"path": "Arm", "property": "alpha", "keys": [[0, 1], [0.5, 0.5]]}],
            "events": [{"frame": 0, "method": "Step"}, {"frame": 3, "method": "Step"}]},
         "transitions": [{"to": "Idle", "when": [["speed", "<", 0.1]]}]},
        {"name": "Hurt", "clip": {"name": "Hurt", "length": 0.3}, "transitions": [{"to": "Idle", "exitTime": 1}]}
    ],
    "anyState": [{"to": "Hurt", "when": ["hurt"]}]
})";

// Builds the characters and runs one step outside the timed loop, then times whole frames: the
// parameter writes plus the world step.
void BM_AnimatorsPerFrame(benchmark::State& state) {
    engine::World world;
    // Parsed once and given to every animator, so JSON parsing stays out of the timing.
    const auto machine = engine::AnimatorController::FromJson(engine::Json::parse(kController), "bench.json");
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < kAnimators; ++i) {
        engine::Object* hero = world.CreateObject("Hero");
        hero->AddComponent<engine::SpriteRenderer>();
        // The child's name has to match the "Arm" path in the controller's curves, and its
        // renderer gives the alpha curve something to fade.
        world.CreateObject("Arm", &hero->GetTransform())->AddComponent<engine::SpriteRenderer>();
        auto* animator = hero->AddComponent<engine::Animator>();
        animator->SetController(machine);
        animators.push_back(animator);
    }
    // Done before timing, so first-frame work does not count towards the figure.
    world.Step(engine::kHeadlessFrameTime);  // the start pass
    int frame = 0;
    for (auto _ : state) {
        // What the characters' scripts do every frame: write the parameters, now and then hurt.
        for (int i = 0; i < kAnimators; ++i) {
            engine::Animator* a = animators[static_cast<std::size_t>(i)];
            // Speed flips between 0 and 3 every 45 frames, either side of the 0.1 threshold
            // between Idle and Run. Adding i staggers the characters: at frame 0, numbers 0 to 44
            // get 0 and 45 to 89 get 3.
            a->SetFloat("speed", ((frame + i) / 45) % 2 ? 3.0f : 0.0f);
            a->SetBool("grounded", true);
            // Each character is hurt once in 240 frames, which makes four or five of the 1,000 per
            // frame: at frame 0 these are 0, 240, 480, 720 and 960.
            if ((frame + i) % 240 == 0) a->SetTrigger("hurt");
        }
        world.Step(engine::kHeadlessFrameTime);
        ++frame;
    }
    // The inverted rate gives time per animator per frame: a 2 ms frame over 1,000 animators shows
    // as 2 microseconds.
    state.counters["per animator"] =
        benchmark::Counter(static_cast<double>(kAnimators), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorsPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
