// Rectangle layout: anchors, pivot, size, scale and nesting at several screen sizes.
#include <functional>
#include <ostream>

#include "UiScene.h"

namespace {

using engine::Object;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Checks where a RectTransform ends up on screen once anchors, pivot, offset, size and parent
// scales are combined. Each case builds a widget under the canvas, and the parameterised test
// compares its ScreenRect() with a rectangle given for 1280 x 720, multiplied to fit the actual
// screen. Anchors and positions run upwards from the bottom-left corner, while expected rectangles
// run downwards from the top-left. Later tests cover a square screen and edits through
// SetScreenPosition, SetSize and SetParent.
struct LayoutCase {
    const char* name;
    /// Builds the widget under test below the canvas and returns it.
    std::function<RectTransform*(engine::World&, Object& canvas)> build;
    Rect expected;  ///< Screen pixels on a 1280 x 720 screen.
};
std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }

// Places the pivot at position relative to the anchors, and adds size to whatever span the anchors
// cover: with equal anchors size is the widget's size, with stretched ones a difference, so -20
// makes it 20 units smaller.
RectTransform* Make(engine::World& world, Object& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rect = world.CreateObject("Widget", &parent.GetTransform())->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax, pivot);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// BottomRightCorner, traced: the bottom-right pivot sits 10 left of and 10 above the corner, at x
// 1270 and 710 from the top, so a 50 x 50 box starts at (1220, 660).
const LayoutCase kLayoutCases[] = {
    {"CentredBox", [](auto& w, auto& c) { return Make(w, c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}); },
     {540, 310, 200, 100}},
    {"StretchedWithInset", [](auto& w, auto& c) { return Make(w, c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}); },
     {10, 10, 1260, 700}},
    {"TopLeftCorner", [](auto& w, auto& c) { return Make(w, c, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}); },
     {20, 30, 100, 50}},
    {"BottomRightCorner", [](auto& w, auto& c) { return Make(w, c, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}); },
     {1220, 660, 50, 50}},
    {"PivotOffCentre", [](auto& w, auto& c) { return Make(w, c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}); },
     {640, 260, 100, 100}},
    {"TopStrip", [](auto& w, auto& c) { return Make(w, c, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}); },
     {0, 0, 1280, 80}},
    {"ChildOfCornerPanel",
     [](auto& w, auto& c) {
         RectTransform* panel = Make(w, c, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 200});
         return Make(w, panel->GetObject(), {1, 1}, {1, 1}, {1, 1}, {}, {50, 50});
     },
     {150, 0, 50, 50}},
    {"ChildOfHalfScaledPanel",
     [](auto& w, auto& c) {
         RectTransform* panel = Make(w, c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
         // Scaling about the centred pivot shrinks 400 x 200 to 200 x 100 around (640, 360); the
         // child that fills the panel must shrink with it.
         panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
         return Make(w, panel->GetObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
     },
     {540, 310, 200, 100}},
    {"ScaledAboutItsPivot",
     [](auto& w, auto& c) {
         RectTransform* bar = Make(w, c, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 20});
         // The pivot is on the left edge, so x stays at 100 while the width falls to 400 * 0.25 =
         // 100.
         bar->GetTransform().SetLocalScale({0.25f, 1, 1});  // a health bar at a quarter
         return bar;
     },
     {100, 600, 100, 20}},
    {"WithoutRectTransformFillsParent",
     [](auto& w, auto& c) {
         RectTransform* panel = Make(w, c, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {300, 100});
         // No RectTransform here: the object passes on the panel's rectangle, so the stretched
         // widget below it matches the panel.
         Object* plain = w.CreateObject("Plain", &panel->GetTransform());
         return Make(w, *plain, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
     },
     {10, 610, 300, 100}},
};

struct ScreenSize {
    int width, height;
};

class UiLayout : public ui_test::UiScene, public testing::WithParamInterface<std::tuple<LayoutCase, ScreenSize>> {};

TEST_P(UiLayout, ScreenRectScalesWithTheScreen) {
    const auto& [layout, screen] = GetParam();
    engine::Device::SetScreenSize(screen.width, screen.height);
    RectTransform* rect = layout.build(world, *canvasObject);
    // Height alone gives the factor because the three sizes share the 16:9 shape: 360 / 720 = 0.5
    // turns {540, 310, 200, 100} into {270, 155, 100, 50}.
    const float s = static_cast<float>(screen.height) / 720.0f;
    const Rect r = rect->ScreenRect();
    EXPECT_NEAR(r.x, layout.expected.x * s, 1e-3f);
    EXPECT_NEAR(r.y, layout.expected.y * s, 1e-3f);
    EXPECT_NEAR(r.width, layout.expected.width * s, 1e-3f);
    EXPECT_NEAR(r.height, layout.expected.height * s, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiLayout,
                         testing::Combine(testing::ValuesIn(kLayoutCases),
                                          testing::Values(ScreenSize{1280, 720}, ScreenSize{640, 360}, ScreenSize{1920, 1080})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param).width);
                         });

using UiLayoutEdits = ui_test::UiScene;

TEST_F(UiLayoutEdits, ASquareScreenKeepsTheWholeReferenceAreaVisible) {
    engine::Device::SetScreenSize(1000, 1000);
    // The smaller of 1000 / 1280 and 1000 / 720 is used, so the full width fits; the canvas is
    // then 1000 / 0.78125 = 1280 units high.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1000.0f / 1280.0f);
    EXPECT_FLOAT_EQ(canvas->CanvasRect().height, 1280.0f);  // taller than the reference: more room above
    RectTransform* box = Make(world, *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {128, 64});
    const Rect r = box->ScreenRect();
    EXPECT_NEAR(r.Center().x, 500, 1e-3f);
    EXPECT_NEAR(r.Center().y, 500, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
}

TEST_F(UiLayoutEdits, ScreenPositionLandsThePivotOnThePixelUnderScaledParents) {
    engine::Device::SetScreenSize(640, 360);
    RectTransform* panel = Make(world, *canvasObject, {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {500, 300});
    panel->GetTransform().SetLocalScale({2, 0.5f, 1});
    RectTransform* label = Make(world, panel->GetObject(), {0.25f, 0.75f}, {0.25f, 0.75f}, {0, 1}, {7, 9}, {30, 10});
    // Has to undo both the canvas factor of 0.5 and the panel's uneven scale of 2 by 0.5; the old
    // offset of {7, 9} is replaced.
    label->SetScreenPosition({123, 45});
    EXPECT_NEAR(label->ScreenPosition().x, 123, 1e-3f);
    EXPECT_NEAR(label->ScreenPosition().y, 45, 1e-3f);
    EXPECT_NEAR(label->ScreenRect().x, 123, 1e-3f);  // the pivot is the top-left corner
}

TEST_F(UiLayoutEdits, SetSizeKeepsStretchedAnchors) {
    RectTransform* strip = Make(world, *canvasObject, {0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {}, {0, 40});
    strip->SetSize({100, 28});
    EXPECT_FLOAT_EQ(strip->Size().x, 100);
    EXPECT_FLOAT_EQ(strip->Size().y, 28);
    // The anchors already span half of 1280, so a width of 100 is stored as 100 - 640 = -540.
    EXPECT_FLOAT_EQ(strip->sizeDelta.x, 100 - 640);
    EXPECT_EQ(strip->anchorMin, (Vec2{0.25f, 0}));
}

TEST_F(UiLayoutEdits, ReparentingKeepsTheLocalPlacement) {
    RectTransform* left = Make(world, *canvasObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    RectTransform* right = Make(world, *canvasObject, {0, 0}, {0, 0}, {0, 0}, {500, 0}, {100, 100});
    RectTransform* dot = Make(world, left->GetObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5});
    // False keeps the local offset of 10, giving 500 + 10; keeping the screen position would leave
    // the dot at 10.
    dot->GetTransform().SetParent(&right->GetTransform(), false);
    EXPECT_FLOAT_EQ(dot->ScreenRect().x, 510);
}

}  // namespace
