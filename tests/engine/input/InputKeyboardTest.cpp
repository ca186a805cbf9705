// Keyboard edges per frame, actions driven by keys, rebinding from data, and pointers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/LogCapture.h"

namespace {

using engine::KeyCode;

// A world with its input module; events are queued as SDL would deliver them.
class InputFixture : public testing::Test {
protected:
    // gtest calls SetUp after the fixture is constructed, so the world and its input module
    // already exist when the static Device state is reset. That state does not belong to the
    // world, so a fresh world alone would not clear what an earlier test left in it.
    void SetUp() override { engine::Device::Reset(); }

    // The cast works because KeyCode values are used as SDL scancodes, so a new KeyCode must keep
    // that numbering. The event is just queued here; the key reads as changed after the next
    // Frame().
    void Key(KeyCode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
        e.key.repeat = repeat;
        input.QueueEvent(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels. All
    // fingers share one touchId, so fingerId alone tells them apart.
    void Finger(std::int64_t finger, Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.QueueEvent(e);
    }
    // Unlike Finger, the position is in window pixels. Passing SDL_TOUCH_MOUSEID as which marks
    // the event as one SDL made up from a touch.
    void MouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        input.QueueEvent(e);
    }
    // One step consumes everything queued since the previous one, so the calls made between two
    // Frame() calls form one frame's input.
    void Frame() { world.Step(1 / 60.0f); }

    engine::World world;
    // Must stay declared after world, since members are initialised in declaration order and this
    // reference is taken from it. GetSystem also brings the input module into being, which is why
    // the test without a module does not use this fixture.
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
};

// The empty subclasses share the fixture's setup and give each group of tests its own suite name
// in reports and filters.
class InputKeyFrames : public InputFixture {};
class InputActionMap : public InputFixture {};
class InputPointers : public InputFixture {};

// "H", "P", "R" (or "-") for held, pressed, released, as game code reads them.
std::string Edges(bool held, bool pressed, bool released) {
    // Each flag keeps its column, so a tap that starts and ends within one frame reads "-PR" and a
    // key that stays down reads "H--".
    return std::string(held ? "H" : "-") + (pressed ? "P" : "-") + (released ? "R" : "-");
}

// Reads one key in every hook that runs in a frame.
class KeyProbe : public engine::Behaviour {
public:
    KeyCode key = KeyCode::Space;
    // One entry is added per call of the hook, so comparing a whole list also checks that the hook
    // ran exactly once in each frame.
    std::vector<std::string> updates, lateUpdates, guis;

protected:
    void Update() override { updates.push_back(Read()); }
    void LateUpdate() override { lateUpdates.push_back(Read()); }
    void OnGUI() override { guis.push_back(Read()); }

private:
    std::string Read() const {
        // Reads through the static Input functions, as game code does, and not through the
        // fixture's own reference to the system.
        return Edges(engine::Input::KeyHeld(key), engine::Input::KeyPressed(key), engine::Input::KeyReleased(key));
    }
};

// Key events per frame: 'd' down, 'u' up, 'r' an autorepeat down.
struct EdgeCase {
    const char* name;
    // One string per frame, its letters queued in order; an empty string is a frame without
    // events. expected needs one entry per string here.
    std::vector<std::string> frames;
    std::vector<std::string> expected;
};
// gtest finds this overload by argument type and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// InputFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class InputKeyEdges : public InputFixture, public testing::WithParamInterface<EdgeCase> {};

TEST_P(InputKeyEdges, ReadTheSameInEveryHookOfTheFrame) {
    const EdgeCase& c = GetParam();
    auto* probe = world.CreateObject()->AddComponent<KeyProbe>();
    for (const std::string& events : c.frames) {
        // 'r' counts as a down event with the repeat flag set, because it differs from 'u'. The
        // events of one string are all queued before the single step that follows.
        for (char op : events) Key(KeyCode::Space, op != 'u', op == 'r');
        Frame();
    }
    // The three hooks must agree, so an edge may not be cleared between Update and OnGUI of the
    // same frame.
    EXPECT_EQ(probe->updates, c.expected);
    EXPECT_EQ(probe->lateUpdates, c.expected);
    EXPECT_EQ(probe->guis, c.expected);
}

// Edges record what happened during the frame, while held records how it ended. With the key down,
// "ud" gives "HPR": released, pressed again and held at the end. From rest, "du" gives "-PR"
// because the key ends up. An up or a repeat with no earlier down leaves "---", and a second down
// on a held key adds no new press.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputKeyEdges,
    testing::Values(EdgeCase{"PressHoldRelease", {"d", "", "u", ""}, {"HP-", "H--", "--R", "---"}},
                    EdgeCase{"PressAndReleaseInOneFrame", {"du", ""}, {"-PR", "---"}},
                    EdgeCase{"ReleaseAndPressAgainInOneFrame", {"d", "ud", ""}, {"HP-", "HPR", "H--"}},
                    EdgeCase{"AutorepeatIsNoPress", {"d", "rr", "r", "u"}, {"HP-", "H--", "H--", "--R"}},
                    EdgeCase{"RepeatWithoutDownIsIgnored", {"r"}, {"---"}},
                    EdgeCase{"ReleaseOfAKeyNeverSeenDown", {"u"}, {"---"}},
                    EdgeCase{"DoubleDownIsOnePress", {"d", "d"}, {"HP-", "H--"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputKeyFrames, SeenByEveryUpdateWhilePaused) {
    std::vector<KeyProbe*> probes;
    // Several probes read the same key to show that reading an edge does not use it up for the
    // next reader.
    for (int i = 0; i < 3; ++i) probes.push_back(world.CreateObject()->AddComponent<KeyProbe>());
    Frame();
    // With the scale at zero game time stands still, yet Update still runs and the edges still
    // advance frame by frame. The first "---" in the expected list comes from the frame before
    // this call.
    engine::Time::SetTimeScale(0);
    Key(KeyCode::Space, true);
    Frame();
    Key(KeyCode::Space, false);
    Frame();
    for (KeyProbe* probe : probes) EXPECT_EQ(probe->updates, (std::vector<std::string>{"---", "HP-", "--R"}));
}

TEST_F(InputKeyFrames, ComboOfHeldAndPressedKeys) {
    // The restart shortcut: Left Control held, R pressed in this frame.
    auto restart = [] { return engine::Input::KeyHeld(KeyCode::LeftControl) && engine::Input::KeyPressed(KeyCode::R); };
    // Control goes down a frame ahead of R, so its own pressed edge is over by the time the
    // combination matches. That works because Control is read as held and R as pressed.
    Key(KeyCode::LeftControl, true);
    Frame();
    EXPECT_FALSE(restart());
    Key(KeyCode::R, true);
    Frame();
    EXPECT_TRUE(restart());
    Frame();
    EXPECT_FALSE(restart()) << "R is still held but no longer pressed";
}

TEST_F(InputKeyFrames, AnyKeyCoversKeysAndPointers) {
    Frame();
    EXPECT_FALSE(engine::Input::AnyKey());
    // Down and up arrive in one frame, so G is not held when the frame is read; AnyKey must look
    // at the press edge as well as the held state.
    Key(KeyCode::G, true);
    Key(KeyCode::G, false);
    Frame();
    EXPECT_TRUE(engine::Input::AnyKey()) << "a tap inside one frame still counts";
    Frame();
    EXPECT_FALSE(engine::Input::AnyKey());
    // No key is down at this point, so the finger alone has to make AnyKey true.
    Finger(1, SDL_FINGERDOWN, 0.5f, 0.5f);
    Frame();
    EXPECT_TRUE(engine::Input::AnyKey());
}

// Uses plain TEST with its own world because the fixture would create the input module as a
// member. The static reads must then fall back to false, zero or an empty list.
TEST(InputStatic, ReadsNothingWithoutAnInputModule) {
    engine::World world;
    world.Step(1 / 60.0f);
    EXPECT_FALSE(engine::Input::KeyHeld(KeyCode::Space));
    EXPECT_FALSE(engine::Input::ActionPressed("jump"));
    EXPECT_EQ(engine::Input::Axis("move"), 0.0f);
    EXPECT_TRUE(engine::Input::ActivePointers().empty());
    // FindSystem looks the module up without creating it. It is checked last, so a read above that
    // created one as a side effect would show here.
    EXPECT_EQ(world.FindSystem<engine::InputSystem>(), nullptr) << "reads must not create the module";
}

// --- Actions -------------------------------------------------------------------------------

struct KeyActionCase {
    const char* name;
    std::vector<KeyCode> keys;  // pressed together in one frame
    const char* action;
    // Serves for both pressed and held: the keys go down in the one frame tested and are never
    // released, so the two answers agree.
    bool pressed;
};
void PrintTo(const KeyActionCase& c, std::ostream* os) { *os << c.name; }

class InputKeyActions : public InputFixture, public testing::WithParamInterface<KeyActionCase> {};

TEST_P(InputKeyActions, DefaultTableMapsFixedKeys) {
    const KeyActionCase& c = GetParam();
    for (KeyCode k : c.keys) Key(k, true);
    Frame();
    EXPECT_EQ(input.ActionPressed(c.action), c.pressed);
    EXPECT_EQ(input.ActionHeld(c.action), c.pressed);
}

// The last two cases expect false: they pin down keys that the default table leaves unbound for
// the named action, so adding such a default binding breaks them.
INSTANTIATE_TEST_SUITE_P(Cases, InputKeyActions,
                         testing::Values(KeyActionCase{"UpArrowJumps", {KeyCode::UpArrow}, "jump", true},
                                         KeyActionCase{"LDodges", {KeyCode::L}, "dodge", true},
                                         KeyActionCase{"LeftArrowMovesLeft", {KeyCode::LeftArrow}, "left", true},
                                         KeyActionCase{"DownArrowIsDown", {KeyCode::DownArrow}, "down", true},
                                         KeyActionCase{"SpaceIsUnboundUntilDataBindsIt", {KeyCode::Space}, "jump", false},
                                         KeyActionCase{"EscapeIsNotPause", {KeyCode::Escape}, "pause", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputActionMap, MoveAxisFromArrows) {
    struct Step {
        // Keys that change in this step. Whatever earlier steps left down stays down, so the order
        // of the steps matters.
        std::vector<KeyCode> down, up;
        float move;
    };
    // Left counts as -1 and right as +1, and the axis is their sum: left alone gives -1, adding
    // right gives 0, letting go of left gives 1, and letting go of right gives 0 again.
    const std::vector<Step> steps = {
        {{KeyCode::LeftArrow}, {}, -1},
        {{KeyCode::RightArrow}, {}, 0},  // both held cancel out
        {{}, {KeyCode::LeftArrow}, 1},
        {{}, {KeyCode::RightArrow}, 0},
    };
    for (const Step& s : steps) {
        for (KeyCode k : s.down) Key(k, true);
        for (KeyCode k : s.up) Key(k, false);
        Frame();
        EXPECT_EQ(input.Axis("move"), s.move);
    }
}

TEST_F(InputActionMap, EachBoundKeyHasItsOwnEdges) {
    input.Actions().SetKeys("jump", {KeyCode::Space, KeyCode::UpArrow});
    Key(KeyCode::Space, true);
    Frame();
    // Space is still held here, so the action as a whole was already held. A press is still
    // reported because edges come from the single keys, not from the action's combined held state.
    Key(KeyCode::UpArrow, true);
    Frame();
    EXPECT_TRUE(input.ActionPressed("jump")) << "a second key pressed while the first is held";
    // Releasing one of two held keys makes released and held true in the same frame, so code must
    // not treat a release as proof that the action has ended.
    Key(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(input.ActionReleased("jump"));
    EXPECT_TRUE(input.ActionHeld("jump")) << "Up Arrow still holds it";
}

TEST_F(InputActionMap, RebindFromSceneKeys) {
    // The ten bindable keys arrive from scene data as key codes.
    input.Actions().SetKeys("jump", {KeyCode::K, KeyCode::UpArrow});
    input.Actions().SetKeys("sword", {KeyCode::J});
    // AddKey appends to the keys already bound, where SetKeys replaces them. That is why dodge
    // ends up with L from the default table followed by Semicolon.
    input.Actions().AddKey("dodge", KeyCode::Semicolon);
    Key(KeyCode::K, true);
    Key(KeyCode::J, true);
    Key(KeyCode::Semicolon, true);
    Frame();
    EXPECT_TRUE(input.ActionPressed("jump"));
    EXPECT_TRUE(input.ActionPressed("sword"));
    EXPECT_TRUE(input.ActionPressed("dodge"));
    EXPECT_EQ(input.Actions().Find("sword")->buttons, std::vector<engine::PadButton>{engine::PadButton::X})
        << "rebinding keys keeps the pad";
    EXPECT_EQ(input.Actions().Find("dodge")->keys, (std::vector<KeyCode>{KeyCode::L, KeyCode::Semicolon}));
}

TEST_F(InputActionMap, MergeATableFromData) {
    testing_support::LogCapture log;
    // Sound and faulty entries are mixed on purpose: an unknown key name, an entry without a name
    // and an unknown top-level field sit beside entries that must still take effect.
    const auto json = nlohmann::json::parse(R"({
        "actions": [
            {"name": "jump", "keys": ["W"], "buttons": ["A"]},
            {"name": "sword", "keys": ["NoSuchKey"]},
            {"keys": ["K"]},
            {"name": "taunt", "keys": ["T"], "axis": "RightX", "axisDirection": -1}
        ],
        "deadZone": 0.1,
        "colour": "red"
    })");
    // False reports that something in the table was wrong, not that nothing was applied: jump,
    // taunt and deadZone are all changed below.
    EXPECT_FALSE(input.Actions().Merge(json, "input.json"));
    Key(KeyCode::W, true);
    Key(KeyCode::UpArrow, true);
    Key(KeyCode::T, true);
    Frame();
    EXPECT_TRUE(input.ActionPressed("jump"));
    // W and Up Arrow both went down, so the pressed check above does not show which one triggered
    // jump; the key list settles it.
    EXPECT_EQ(input.Actions().Find("jump")->keys, std::vector<KeyCode>{KeyCode::W}) << "Up Arrow was replaced";
    EXPECT_TRUE(input.ActionPressed("taunt"));
    EXPECT_EQ(input.Actions().Find("taunt")->axis, engine::PadAxis::RightX);
    EXPECT_TRUE(input.Actions().Find("sword")->keys.empty()) << "a faulty entry changes nothing";
    EXPECT_FLOAT_EQ(input.Actions().deadZone, 0.1f);
    // The path in the message counts from zero, so actions[1].keys[0] is the first key of the
    // second entry, the one named sword.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "input.json: input table entry actions[1].keys[0]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "actions[2]: has no name"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "colour: unknown key"));
    // One error for each of the three faults and none for the valid entries.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(InputActionMap, UnknownNameWarnsOnce) {
    testing_support::LogCapture log;
    Frame();
    EXPECT_FALSE(input.ActionHeld("jmup"));
    EXPECT_FALSE(input.ActionPressed("jmup"));
    EXPECT_EQ(input.Axis("jmup"), 0.0f);
    // Three reads through three different functions share one warning, so a misspelt name polled
    // in every frame does not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"jmup\""));
}

// --- Pointers ------------------------------------------------------------------------------

std::vector<std::string> Describe(const std::vector<engine::PointerEvent>& events) {
    // Indexed by the numeric value of the event's phase, so the order here must match the order of
    // that enum.
    static const char* phases[] = {"down", "move", "up"};
    std::vector<std::string> out;
    // Positions are cut to whole pixels, so the expected strings hold integers even though the
    // events carry floats.
    for (const auto& e : events)
        out.push_back(std::to_string(e.pointerId) + " " + phases[static_cast<int>(e.phase)] + " " +
                      std::to_string(static_cast<int>(e.windowPosition.x)) + "," +
                      std::to_string(static_cast<int>(e.windowPosition.y)));
    return out;
}

TEST_F(InputPointers, TwoFingersHeldAtOnce) {
    // Fractions are scaled by the window size: 0.25 * 1280 = 320 and 0.5 * 720 = 360. The SDL ids
    // 100 and 200 become pointer ids 0 and 1 in the order the fingers went down.
    Finger(100, SDL_FINGERDOWN, 0.25f, 0.5f);  // screen 1280 x 720
    Finger(200, SDL_FINGERDOWN, 0.75f, 0.5f);
    Frame();
    EXPECT_EQ(Describe(engine::Input::PointerEvents()), (std::vector<std::string>{"0 down 320,360", "1 down 960,360"}));
    ASSERT_EQ(engine::Input::ActivePointers().size(), 2u);

    Finger(100, SDL_FINGERUP, 0.25f, 0.5f);
    Finger(200, SDL_FINGERMOTION, 0.8f, 0.5f);
    Frame();
    EXPECT_EQ(Describe(engine::Input::PointerEvents()), (std::vector<std::string>{"0 up 320,360", "1 move 1024,360"}));
    // Pointer 0 keeps its entry through the frame of its release, so code that polls pointers can
    // still see where it was lifted.
    const engine::Pointer* first = input.FindPointer(0);
    ASSERT_NE(first, nullptr) << "a lifted finger stays listed for its last frame";
    EXPECT_TRUE(first->releasedThisFrame);
    EXPECT_FALSE(first->held);
    EXPECT_TRUE(input.FindPointer(1)->held);

    // Id 0 became free after the release frame and goes to this finger, while the one still down
    // keeps id 1. Its position is 0.1 * 1280 = 128 and 0.1 * 720 = 72.
    Finger(300, SDL_FINGERDOWN, 0.1f, 0.1f);
    Frame();
    EXPECT_EQ(input.FindPointer(0)->windowPosition, engine::Vec2(128, 72)) << "the lowest free id is reused";
    EXPECT_TRUE(input.FindPointer(1)->held);
    // PointerPosition follows the new pointer 0 here, not pointer 1, which has been down longer.
    EXPECT_EQ(engine::Input::PointerPosition(), engine::Vec2(128, 72));
}

TEST_F(InputPointers, FingerUpAndDownInOneFrameGetDistinctIds) {
    Finger(1, SDL_FINGERDOWN, 0.5f, 0.5f);
    Frame();
    Finger(1, SDL_FINGERUP, 0.5f, 0.5f);
    // The lifted finger still occupies id 0 in this frame, so the new one gets id 1. Sharing the
    // id would make an up and a down of two different fingers look like one pointer.
    Finger(2, SDL_FINGERDOWN, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Describe(engine::Input::PointerEvents()), (std::vector<std::string>{"0 up 640,360", "1 down 640,360"}));
}

TEST_F(InputPointers, MouseClickInOneFrameKeepsOrder) {
    MouseButton(true, 10, 20);
    MouseButton(false, 12, 22);
    MouseButton(true, 30, 40, SDL_TOUCH_MOUSEID);  // a touch posing as the mouse: counted by its finger event
    Frame();
    // The mouse has the fixed id -1, which cannot clash with finger ids that count up from 0. Both
    // events keep their own positions instead of the last one.
    EXPECT_EQ(Describe(engine::Input::PointerEvents()), (std::vector<std::string>{"-1 down 10,20", "-1 up 12,22"}));
    const engine::Pointer* mouse = input.FindPointer(engine::kMousePointerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->pressedThisFrame && mouse->releasedThisFrame && !mouse->held);
    // A frame without events drops the released mouse from the active list and empties the event
    // list.
    Frame();
    EXPECT_TRUE(engine::Input::ActivePointers().empty());
    EXPECT_TRUE(engine::Input::PointerEvents().empty());
}

TEST_F(InputPointers, ViewMappingHook) {
    // A letterbox that halves the window and shifts it 40 pixels down.
    input.SetViewMapping([](engine::Vec2 p) { return engine::Vec2(p.x / 2, (p.y - 40) / 2); });
    // The hook maps x to 100 / 2 = 50 and y to (140 - 40) / 2 = 50. The result goes into
    // viewPosition, and windowPosition keeps the raw pixels.
    MouseButton(true, 100, 140);
    Frame();
    EXPECT_EQ(engine::Input::PointerEvents().at(0).viewPosition, engine::Vec2(50, 50));
    EXPECT_EQ(engine::Input::ActivePointers().at(0).viewPosition, engine::Vec2(50, 50));
    EXPECT_EQ(engine::Input::ActivePointers().at(0).windowPosition, engine::Vec2(100, 140));
}

}  // namespace
