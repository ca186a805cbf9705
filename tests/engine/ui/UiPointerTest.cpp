// Pointer routing: the topmost graphic decides, canvas groups, hidden panels, event order, multi-touch.
#include <functional>
#include <ostream>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::PointerPhase;

// A at (100..300, 100..200), B at (200..400, 100..200) drawn over A, inside a full-screen panel.
struct Widgets {
    Button* a;
    Button* b;
    // Holds B but not A, so hiding it or giving it a group affects B alone;
    // LateSiblingOrderDrawsAOnTop moves A in after B.
    engine::Object* panel;
    engine::Image* overlay;  // covers both; disabled unless a case turns it on
};

// One pointer event; the test runs a frame after each, so events are handled one at a time.
struct Op {
    int pointer;  // -1 the mouse, 0.. fingers
    PointerPhase phase;
    float x, y;
};

struct PointerCase {
    const char* name;
    // Runs after Build() and before the first frame; null leaves the widgets as built.
    std::function<void(Widgets&)> setup;
    std::vector<Op> ops;
    // The whole event log in order, so an extra event fails the case as well as a missing one.
    std::string expected;
    bool bHeldAtEnd = false;
};
std::ostream& operator<<(std::ostream& os, const PointerCase& c) { return os << c.name; }

// A spans x 100 to 300 and B 200 to 400, so 250 hits both, 150 just A and 350 just B.
constexpr float kOverlapX = 250, kOnlyAX = 150, kOnlyBX = 350, kRowY = 150;
constexpr PointerPhase kDown = PointerPhase::Down, kMove = PointerPhase::Move, kUp = PointerPhase::Up;

std::vector<Op> TapAt(float x, float y = kRowY) { return {{0, kDown, x, y}, {0, kUp, x, y}}; }
// Exit follows the click because a lifted finger no longer points at anything.
const char* const kTapA = "A:enter A:press A:release A:click A:exit";

// In the slide case, A keeps the press while the finger is over B: A gets exit, B gets enter but
// no press. Lifting releases A without a click, because the finger is elsewhere, and B just sees
// exit. Where a tap on the overlap expects an empty log, B took the pointer and did nothing with
// it; it must not fall through to A.
const PointerCase kPointerCases[] = {
    {"TapOnTheTopButton", nullptr, TapAt(kOverlapX), "B:enter B:press B:release B:click B:exit"},
    {"TapBesideTheOverlap", nullptr, TapAt(kOnlyAX), kTapA},
    {"TapOnNothing", nullptr, TapAt(700, 500), ""},
    {"PressAndHold", nullptr, {{0, kDown, kOnlyBX, kRowY}}, "B:enter B:press", true},
    {"ReleaseOutside", nullptr, {{0, kDown, kOnlyBX, kRowY}, {0, kMove, 700, 500}, {0, kUp, 700, 500}},
     "B:enter B:press B:exit B:release"},
    {"SlideOntoAnotherButtonDoesNotClickEither", nullptr,
     {{0, kDown, kOnlyAX, kRowY}, {0, kMove, kOnlyBX, kRowY}, {0, kUp, kOnlyBX, kRowY}},
     "A:enter A:press A:exit B:enter A:release B:exit"},
    {"MouseHoversThenClicks", nullptr,
     {{-1, kMove, kOnlyAX, kRowY}, {-1, kDown, kOnlyAX, kRowY}, {-1, kUp, kOnlyAX, kRowY}, {-1, kMove, 700, 500}},
     kTapA},
    {"NotInteractableStillCoversWhatIsBelow", [](Widgets& w) { w.b->interactable = false; }, TapAt(kOverlapX), ""},
    {"GroupThatLetsPointersThrough",
     [](Widgets& w) { w.b->GetObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, TapAt(kOverlapX), kTapA},
    {"GroupNotInteractable", [](Widgets& w) { w.b->GetObject().AddComponent<CanvasGroup>()->interactable = false; },
     TapAt(kOnlyBX), ""},
    {"ParentGroupNotInteractable", [](Widgets& w) { w.panel->AddComponent<CanvasGroup>()->interactable = false; },
     TapAt(kOnlyBX), ""},
    {"DisabledParentGroupDoesNotCount",
     [](Widgets& w) {
         auto* group = w.panel->AddComponent<CanvasGroup>();
         group->interactable = false;
         // A disabled group must count as absent, so its interactable flag no longer holds B back.
         group->SetEnabled(false);
     },
     TapAt(kOnlyBX), "B:enter B:press B:release B:click B:exit"},
    {"HiddenPanel", [](Widgets& w) { w.panel->SetActive(false); }, TapAt(kOverlapX), kTapA},
    {"ImageIgnoringPointersOnTop",
     [](Widgets& w) {
         w.overlay->SetEnabled(true);
         // Still enabled and on top of both buttons, but left out of the search for what the
         // pointer hits.
         w.overlay->raycastTarget = false;
     },
     TapAt(kOnlyAX), kTapA},
    {"ImageOnTopBlocks", [](Widgets& w) { w.overlay->SetEnabled(true); }, TapAt(kOnlyAX), ""},
    {"LateSiblingOrderDrawsAOnTop", [](Widgets& w) { w.a->GetTransform().SetParent(&w.panel->GetTransform(), false); },
     TapAt(kOverlapX), kTapA},
};

class UiPointer : public ui_test::UiScene, public testing::WithParamInterface<PointerCase> {
protected:
    // Creation order sets the drawing order: A, then the panel with B, then the overlay on top.
    Widgets Build() {
        Widgets w{};
        w.a = AddButton("A", 100, 100, 200, 100);
        w.panel = world.CreateObject("Panel", &canvasObject->GetTransform());
        w.b = AddButton("B", 200, 100, 200, 100, w.panel);
        w.overlay = Widget("Overlay", 0, 0, 1280, 720)->GetComponent<engine::Image>();
        w.overlay->SetEnabled(false);
        return w;
    }
};

TEST_P(UiPointer, EventsReachTheRightButtonInOrder) {
    const PointerCase& c = GetParam();
    Widgets w = Build();
    // Calling an empty std::function throws, hence the test.
    if (c.setup) c.setup(w);
    Frame();
    for (const Op& op : c.ops) {
        Pointer(op.pointer, op.phase, op.x, op.y);
        Frame();
    }
    EXPECT_EQ(recorder->Take(), c.expected);
    EXPECT_EQ(w.b->IsHeld(), c.bHeldAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiPointer, testing::ValuesIn(kPointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

using UiMultiTouch = ui_test::UiScene;

TEST_F(UiMultiTouch, TwoButtonsHeldAtOnceReleaseSeparately) {
    Button* left = AddButton("L", 0, 500, 200, 200);
    Button* jump = AddButton("J", 1000, 500, 200, 200);
    // Both fingers go down before the one Frame(), yet hold separate buttons.
    Pointer(0, kDown, 100, 600);
    Pointer(1, kDown, 1100, 600);
    Frame();
    EXPECT_TRUE(left->IsHeld());
    EXPECT_TRUE(jump->IsHeld());
    EXPECT_EQ(recorder->Take(), "L:enter L:press J:enter J:press");
    Pointer(0, kUp, 100, 600);
    Frame();
    EXPECT_FALSE(left->IsHeld());
    EXPECT_TRUE(jump->IsHeld());
    EXPECT_EQ(recorder->Take(), "L:release L:click L:exit");
}

TEST_F(UiMultiTouch, ASecondFingerOnTheSameButtonKeepsItHeld) {
    Button* move = AddButton("M", 0, 500, 200, 200);
    Pointer(0, kDown, 50, 600);
    Pointer(1, kDown, 150, 600);
    Frame();
    // The first finger to lift clicks, but the release event waits for the last finger; enter and
    // press likewise come once for two fingers.
    Pointer(0, kUp, 50, 600);
    Frame();
    EXPECT_TRUE(move->IsHeld());
    EXPECT_EQ(recorder->Take(), "M:enter M:press M:click");
    Pointer(1, kUp, 150, 600);
    Frame();
    EXPECT_FALSE(move->IsHeld());
    EXPECT_EQ(recorder->Take(), "M:release M:click M:exit");
}

TEST_F(UiMultiTouch, HidingAHeldButtonReleasesIt) {
    Button* move = AddButton("M", 0, 500, 200, 200);
    Pointer(0, kDown, 50, 600);
    Frame();
    recorder->Take();
    move->GetObject().SetActive(false);
    // Checked without a Frame() call: the release comes from SetActive itself.
    EXPECT_EQ(recorder->Take(), "M:release M:exit");
    Pointer(0, kUp, 50, 600);
    Frame();
    EXPECT_EQ(recorder->Take(), "");
}

TEST_F(UiMultiTouch, LosingInteractabilityWhileHeldReleasesWithoutAClick) {
    Button* dodge = AddButton("D", 0, 500, 200, 200);
    Pointer(0, kDown, 50, 600);
    Frame();
    recorder->Take();
    // A plain field, so the change is noticed at the next Frame(), unlike hiding the object. The
    // button then drops its hold with no click, and lifting the finger later reports nothing.
    dodge->interactable = false;
    Frame();
    EXPECT_EQ(recorder->Take(), "D:release D:exit");
    EXPECT_EQ(dodge->State(), engine::ButtonState::Disabled);
    Pointer(0, kUp, 50, 600);
    Frame();
    EXPECT_EQ(recorder->Take(), "");
}

}  // namespace
