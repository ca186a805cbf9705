// Controllers and clips read from files under a temporary resources folder, and broken files.
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "engine/Time.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using testing_support::LogCapture;

// The receiver of the run clip's footstep event.
class Footsteps : public engine::Behaviour {
public:
    void Step() {}
};
// The clip's event names its method by the string "Step", the name listed here.
ENGINE_CLASS(Footsteps, engine::Behaviour) { METHOD(Step); }

// Puts the resources root in a temp folder for one test. Members are initialised before the
// constructor body, so the old root is saved before SetRoot replaces it, and the destructor body
// puts it back while the folder still exists.
class AnimatorFiles : public testing::Test {
protected:
    AnimatorFiles() : previousRoot_(engine::Resources::Root()) { engine::Resources::SetRoot(folder.Path()); }
    ~AnimatorFiles() override { engine::Resources::SetRoot(previousRoot_); }

    testing_support::TempDir folder;
    engine::World world;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(AnimatorFiles, ControllerFieldLoadsItsClipsWhenTheAnimatorWakes) {
    // Run is listed first, but defaultState names Idle, so the starting state below cannot come
    // from the order of the list.
    folder.Write("Anim/Hero.json", R"({
        // comments are allowed
        "parameters": {"speed": "float", "grounded": {"type": "bool", "default": true}},
        "defaultState": "Idle",
        "states": [
            {"name": "Run", "clip": "Anim/Hero/Run", "speed": 2},
            {"name": "Idle", "clip": "Anim/Hero/Idle", "transitions": [{"to": "Run", "when": [["speed", ">", 0.1]]}]}
        ]
    })");
    folder.Write("Anim/Hero/Run.json", R"({"loop": true, "frameRate": 12,
        "curves": [{"property": "sprite", "frames": ["Hero#run_0", "Hero#run_1", "Hero#run_2"]}],
        "events": [{"frame": 1, "method": "Step"}]})");
    // This clip has a name of its own, "Breathe", by which it is looked up; Run.json has none and
    // goes by "Run".
    folder.Write("Anim/Hero/Idle.json", R"({"name": "Breathe", "length": 2})");

    LogCapture log;
    engine::Object* hero = world.CreateObject("Hero");
    // Kept inactive while the components are added, so the Animator does not wake before its
    // controller path is set. Activating the object is what triggers the load.
    hero->SetActive(false);
    auto* sprite = hero->AddComponent<engine::SpriteRenderer>();
    hero->AddComponent<Footsteps>();
    auto* animator = hero->AddComponent<engine::Animator>();
    animator->controller.path = "Anim/Hero";
    hero->SetActive(true);

    ASSERT_TRUE(animator->IsInitialised());
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("grounded"));
    EXPECT_EQ(animator->ClipLength("Run"), 0.25f) << "three frames at 12 per second";
    EXPECT_EQ(animator->ClipLength("Breathe"), 2.0f) << "the clip's own name, not its file's";
    // Above the 0.1 in the transition's test, so the next step leaves Idle for Run.
    animator->SetFloat("speed", 1);
    world.Step(engine::kHeadlessFrameTime);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // One frame at speed 2 plays 2/60 s, about 0.033 s, of a 0.25 s clip, so the normalised time
    // is about 0.133.
    EXPECT_NEAR(animator->NormalisedTime(), 2 * (1.0f / 60) / 0.25f, 1e-4f) << "at the state's speed";
    // 0.033 s is less than one clip frame of 1/12 s, so the first sprite shows and the event on
    // frame 1 has not been reached.
    EXPECT_EQ(sprite->sprite.path, "Hero#run_0");
    // The message is evaluated only when the check fails, so entries[0] is not read while the list
    // is empty.
    EXPECT_EQ(log.entries.size(), 0u) << log.entries[0].message;

    // The same file is shared, and reachable through the asset loader.
    engine::Asset<engine::AnimatorController> asset("Anim/Hero");
    // Compares the controllers themselves and not their contents: loading the path again must hand
    // back the one the Animator already uses.
    EXPECT_EQ(asset.Get(), animator->Controller());
}

// One broken input. `name` becomes the test's name, and `file` is where `contents` go under the
// temp root. The test always loads "Anim/Broken", so a case that writes another file tests a
// missing one.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* contents;
    const char* expected;  // a piece of the error line
};

// Adds a BrokenCase parameter to the temp root and world of AnimatorFiles.
class AnimatorBrokenFiles : public AnimatorFiles, public testing::WithParamInterface<BrokenCase> {};

TEST_P(AnimatorBrokenFiles, ErrorNamesTheFileAndTheRestLoads) {
    // A sound clip that some cases refer to, so that only the part under test is broken.
    folder.Write("Anim/Good.json", R"({"length": 0.5})");
    folder.Write(GetParam().file, GetParam().contents);
    LogCapture log;
    auto machine = engine::AnimatorController::Load("Anim/Broken");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().expected))
        << (log.entries.empty() ? "no error" : log.entries[0].message);
    // Whether a controller comes back depends on the case. When one does, it must be usable
    // despite the error, so it is played for one frame.
    if (machine) {
        auto* animator = world.CreateObject("Hero")->AddComponent<engine::Animator>();
        animator->SetController(machine);
        world.Step(engine::kHeadlessFrameTime);  // plays what did load without trouble
    }
}

// Each case checks one kind of fault and the place its message names. In MalformedJson the double
// comma stands in the third line of the file, hence "Anim/Broken.json:3:". The lambda at the end
// names each test after its case instead of its number.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBrokenFiles,
    testing::Values(
        BrokenCase{"MalformedJson", "Anim/Broken.json", "{\n  \"states\": [\n    {\"name\": \"A\",,}\n  ]\n}",
                   "Anim/Broken.json:3:"},
        BrokenCase{"NotAnObject", "Anim/Broken.json", "[1, 2]", "Anim/Broken.json: animator controller files hold one JSON object"},
        BrokenCase{"Missing", "Anim/Other.json", "{}", "No animator controller file 'Anim/Broken'"},
        BrokenCase{"NoStates", "Anim/Broken.json", R"({"states": []})", "Anim/Broken.json: controller: has no usable state"},
        BrokenCase{"UnknownDestination", "Anim/Broken.json",
                   R"({"states": [{"name": "A", "transitions": [{"to": "Z"}]}]})",
                   "Anim/Broken.json: state 'A': transition 0: \"to\" names no state: 'Z'"},
        BrokenCase{"UnknownParameter", "Anim/Broken.json",
                   R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": ["jump"]}]}]})",
                   "no parameter is named 'jump'"},
        BrokenCase{"WrongTestForType", "Anim/Broken.json",
                   R"({"parameters": {"n": "int"}, "states": [{"name": "A", "transitions": [{"to": "A", "when": ["n"]}]}]})",
                   "'n' is a int parameter, tested as [\"name\", op, number]"},
        BrokenCase{"FloatHasNoEquals", "Anim/Broken.json",
                   R"({"parameters": {"f": "float"}, "states": [{"name": "A", "transitions": [{"to": "A", "when": [["f", "==", 1]]}]}]})",
                   "'f' is float: its tests are > <"},
        BrokenCase{"MissingClip", "Anim/Broken.json", R"({"states": [{"name": "A", "clip": "Anim/Nope"}, {"name": "B", "clip": "Anim/Good"}]})",
                   "Anim/Broken.json: state 'A': its clip did not load"},
        BrokenCase{"MisspeltKey", "Anim/Broken.json", R"({"states": [{"name": "A", "speeed": 2}]})",
                   "Anim/Broken.json: state 'A': unknown key \"speeed\""},
        BrokenCase{"WrongValueKind", "Anim/Broken.json", R"({"states": [{"name": "A", "speed": "fast"}]})",
                   "Anim/Broken.json: state 'A': \"speed\" must be a number, got string"},
        BrokenCase{"BrokenClipFile", "Anim/Broken.json", R"({"states": [{"name": "A", "clip": "Anim/Good"}, {"name": "B", "clip": {"curves": [
                       {"property": "size", "keys": [[0, 1]]},
                       {"property": "position", "keys": [[0, [1, 2]], [0.5, 3]]},
                       {"property": "alpha", "keys": [[1, 1], [0.5, 0]]}]}}]})",
                   "Anim/Broken.json: clip 'B': curve 0: \"property\" must be one of"}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts several faults into one clip and expects a message for each, so a first error must not stop
// the reading of the remaining curves and events.
TEST_F(AnimatorFiles, FaultyKeysAndEventsAreEachReported) {
    LogCapture log;
    // Parses from memory. The file name given here only labels the messages, and "Parts" names the
    // clip, as the JSON has no name.
    const auto clip = engine::AnimationClip::FromJson(engine::Json::parse(R"({"curves": [
            {"property": "position", "keys": [[0, [1, 2]], [0.5, 3]]},
            {"property": "alpha", "keys": [[1, 1], [0.5, 0]]},
            {"property": "active", "interpolation": "linear", "keys": [[0, true]]}],
        "events": [{"method": "Hit"}, {"time": 0.1, "method": "Hit", "int": "two"}, {"time": 0.2, "method": "Hit"}]})"),
                                                      "Anim/Parts.json", "Parts");
    ASSERT_TRUE(clip);
    // Position key 1 gives one number where 2 or 3 are needed, alpha key 1 at 0.5 comes after a
    // key at 1, and "active" asks for linear. The first event has no time and the second has text
    // as its int.
    for (const char* line : {"Anim/Parts.json: clip 'Parts': curve 0: key 1: position keys have 2 or 3 values",
                             "curve 1: key 1: keys must be in time order",
                             "curve 2: \"interpolation\" must be \"constant\"",
                             "event 0: needs a \"time\" in seconds or a \"frame\"",
                             "event 1: the argument must be"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line)) << line;
    EXPECT_EQ(clip->curves.size(), 2u) << "the curves with good keys stay";
    // Only the third event, at 0.2, has both a time and a valid argument list.
    EXPECT_EQ(clip->events.size(), 1u);
    // The alpha key at 1 is the latest one kept; the faulty keys at 0.5 are dropped one by one
    // without taking their curves along.
    EXPECT_EQ(clip->length, 1.0f) << "up to the last good key";
}

}  // namespace
