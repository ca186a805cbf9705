// Sliders driven by the player: pressing and dragging pointers, arrows while selected, the bound call.
#include <functional>
#include <ostream>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiModule.h"

namespace {

using engine::PointerPhase;
using engine::Slider;

// Feeds pointer, key and gamepad input to one slider and checks its value, the text of the calls
// it made and, for keys, the selected button. Input is given first and a frame is run before the
// results are read. The base fixture lays out the track so that 40 pixels make one unit; pointer
// cases come from a table, and the key tests add buttons to move between. State carries over from
// step to step within a test.
constexpr PointerPhase kDown = PointerPhase::Down, kMove = PointerPhase::Move, kUp = PointerPhase::Up;
constexpr float kRowY = 310;  // the track spans x 100..500, y 300..320; the value runs 0..10

// A slider with a track image, a fill and a 20-pixel handle; value changes are recorded.
class SliderScene : public ui_test::UiScene {
protected:
    SliderScene() {
        track = Widget("Volume", 100, 300, 400, 20);
        slider = track->AddComponent<Slider>();
        slider->maxValue = 10;
        slider->value = 5;
        engine::Object* fill = Widget("Fill", 0, 0, 0, 0, track);
        fill->GetComponent<engine::RectTransform>()->sizeDelta = {};
        slider->fillRect = fill->GetComponent<engine::RectTransform>();
        handle = Widget("Handle", 0, 0, 20, 20, track);
        handle->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f});
        // The anchors stretch the handle over the track's height, so 0 adds nothing to it and 20
        // is the width alone.
        handle->GetComponent<engine::RectTransform>()->sizeDelta = {20, 0};
        slider->handleRect = handle->GetComponent<engine::RectTransform>();
        // Bound by method name; the recorder turns each call into text such as "float:2.500000".
        slider->onValueChanged.push_back({&recorder->GetObject(), "TakeFloat", "", {}});
        Frame();
    }

public:  // for the cases' setups
    /// An image over the left part of the track.
    void Cover() { Widget("Popup", 150, 250, 100, 100); }

    engine::Object* track = nullptr;
    engine::Object* handle = nullptr;
    Slider* slider = nullptr;
};

struct Op {
    int pointer;  // -1 the mouse, 0.. fingers
    PointerPhase phase;
    float x, y = kRowY;
};

// An empty setup leaves the slider as the fixture made it. The expected calls are separated by
// spaces, in the order they were made.
struct DragCase {
    const char* name;
    std::function<void(SliderScene&)> setup;
    std::vector<Op> ops;  // one frame each
    float value;
    std::string calls;
};
// GoogleTest finds this by its name and uses it to print the parameter. Without it the raw bytes
// would be printed, which say nothing useful for a struct holding a function and strings.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class SliderDrag : public SliderScene, public testing::WithParamInterface<DragCase> {};

TEST_P(SliderDrag, PointersSetTheValueUnderThem) {
    const DragCase& c = GetParam();
    // Calling an empty std::function throws, and most cases have none.
    if (c.setup) c.setup(*this);
    // Lets the setup's changes, such as a covering image, take effect before the first press.
    Frame();
    for (const Op& op : c.ops) {
        Pointer(op.pointer, op.phase, op.x, op.y);
        // One frame per step, so that each move is handled on its own and reported separately.
        Frame();
    }
    EXPECT_FLOAT_EQ(slider->value, c.value);
    EXPECT_EQ(recorder->Take(), c.calls);
    EXPECT_FALSE(slider->IsDragged()) << "every drag here ends with the pointer lifting";
}

// The value is (x - 100) / 40: x 200 gives 2.5, and 700 gives 15, clamped to 10. With whole
// numbers 213 gives 2.825, rounded to 3, and 241 gives 3.525, rounded to 4. At value 5 the handle
// covers 290 to 310, so a press at 305 keeps its 5 pixels of offset and 405 counts as 400, or 7.5.
// A press that starts off the track never grabs the slider, even if it moves onto it later.
const DragCase kDragCases[] = {
    {"ClickOnTheTrack", nullptr, {{-1, kDown, 200}, {-1, kUp, 200}}, 2.5f, "float:2.500000"},
    {"DragPastTheEndClamps", nullptr, {{0, kDown, 200}, {0, kMove, 400}, {0, kMove, 700}, {0, kUp, 700}}, 10,
     "float:2.500000 float:7.500000 float:10.000000"},
    {"WholeNumbers", [](SliderScene& s) { s.slider->wholeNumbers = true; },
     {{0, kDown, 213}, {0, kMove, 241}, {0, kUp, 241}}, 4, "float:3.000000 float:4.000000"},
    {"PressAtTheValueChangesNothing", nullptr, {{0, kDown, 300}, {0, kUp, 300}}, 5, ""},
    {"PressBesideTheSlider", nullptr, {{0, kDown, 200, 400}, {0, kMove, 450}, {0, kUp, 450}}, 5, ""},
    {"MovesAfterTheReleaseAreIgnored", nullptr, {{-1, kDown, 200}, {-1, kUp, 200}, {-1, kMove, 450}}, 2.5f,
     "float:2.500000"},
    {"OnlyTheGrabbingFingerDrags", nullptr,
     {{0, kDown, 200}, {1, kDown, 450, 500}, {1, kMove, 450}, {0, kUp, 200}, {1, kUp, 450}}, 2.5f, "float:2.500000"},
    {"GrabbingTheHandleOffCentreKeepsItUnderThePointer", nullptr, {{0, kDown, 305}, {0, kMove, 405}, {0, kUp, 405}}, 7.5f,
     "float:7.500000"},
    {"RightToLeft", [](SliderScene& s) { s.slider->direction = engine::SliderDirection::RightToLeft; },
     {{0, kDown, 200}, {0, kUp, 200}}, 7.5f, "float:7.500000"},
    {"CoveredByAnImage", [](SliderScene& s) { s.Cover(); },
     {{0, kDown, 200}, {0, kUp, 200}}, 5, ""},
    {"NotInteractable", [](SliderScene& s) { s.slider->interactable = false; }, {{0, kDown, 200}, {0, kUp, 200}}, 5, ""},
    {"GroupNotInteractable", [](SliderScene& s) { s.track->AddComponent<engine::CanvasGroup>()->interactable = false; },
     {{0, kDown, 200}, {0, kUp, 200}}, 5, ""},
};

INSTANTIATE_TEST_SUITE_P(Slider, SliderDrag, testing::ValuesIn(kDragCases),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The handle's centre is at 100 + value * 40 and its left edge 10 less: 190 for 2.5. At 0 and 10
// half of it hangs over the end of the track. The frame is needed because the value is assigned
// directly.
TEST_F(SliderScene, HandleSitsAtTheValue) {
    for (float value : {0.0f, 2.5f, 10.0f}) {
        slider->value = value;
        Frame();
        const engine::Rect r = handle->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_EQ(r, (engine::Rect{90 + value * 40, 300, 20, 20})) << "value " << value;
    }
}

// The slider carries a button so the keyboard can select it; "Back" sits to its left and
// "Below" under it.
class SliderKeys : public SliderScene {
protected:
    // The base constructor has already built the slider, so this button shares the track's object,
    // and selecting it is what lets the arrows reach the slider.
    SliderKeys() {
        own = track->AddComponent<engine::Button>();
        back = AddButton("Back", 0, 300, 80, 20);
        below = AddButton("Below", 250, 500, 100, 40);
        Frame();
    }
    engine::Button* Selected() { return world.GetSystem<engine::UiModule>().Selected(); }

    engine::Button* own = nullptr;
    engine::Button* back = nullptr;
    engine::Button* below = nullptr;
};

TEST_F(SliderKeys, ArrowsAlongTheSliderStepItWhileSelected) {
    world.GetSystem<engine::UiModule>().Select(back);
    // Each step starts from the value and selection the one before left, so the order matters. The
    // lambdas act on the fixture when called, not when the table is built.
    const struct {
        std::function<void()> press;
        float value;
        engine::Button* selected;
    } steps[] = {
        {[&] { Key(engine::KeyCode::RightArrow); }, 5, own},  // arriving does not step it
        {[&] { Key(engine::KeyCode::RightArrow); }, 6, own},
        {[&] { Key(engine::KeyCode::LeftArrow); }, 5, own},   // "Back" is to the left: the slider keeps the selection
        {[&] { PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }, 4, own},
        {[&] { slider->keyStep = 2.5f; Key(engine::KeyCode::RightArrow); }, 6.5f, own},
        {[&] { Key(engine::KeyCode::DownArrow); }, 6.5f, below},  // across the slider: navigation
        {[&] { Key(engine::KeyCode::LeftArrow); }, 6.5f, back},   // no longer selected
    };
    int index = 0;
    for (const auto& s : steps) {
        s.press();
        Frame();
        EXPECT_FLOAT_EQ(slider->value, s.value) << "step " << index;
        EXPECT_EQ(Selected(), s.selected) << "step " << index;
        ++index;
    }
    // Four calls for seven steps: arriving on the slider, leaving it and moving on afterwards must
    // report nothing.
    EXPECT_EQ(recorder->Take(), "float:6.000000 float:5.000000 float:4.000000 float:6.500000");
}

// The axis follows the direction: up raises 5 to 6, and right, now across the slider, must leave
// it at 6.
TEST_F(SliderKeys, VerticalSlidersStepWithUpAndDown) {
    slider->direction = engine::SliderDirection::BottomToTop;
    world.GetSystem<engine::UiModule>().Select(own);
    Frame();
    for (auto [key, value] : {std::pair{engine::KeyCode::UpArrow, 6.0f}, {engine::KeyCode::RightArrow, 6.0f}}) {
        Key(key);
        Frame();
        EXPECT_FLOAT_EQ(slider->value, value);
    }
}

}  // namespace
