// Sliders and canvas-group inheritance.
#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace {

using UiSlider = ui_test::UiScene;

// The slider alone gives the fill its size, which starts at zero. Values go straight into the
// field, bypassing SetValue(), so the layout itself has to limit 1.5 to a full bar and -1 to an
// empty one.
TEST_F(UiSlider, ValueStretchesTheFillFromItsStartingEdge) {
    engine::Object* bar = Widget("Loading", 100, 100, 400, 20);
    engine::Object* fill = Widget("Fill", 0, 0, 0, 0, bar);
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    fillRect->sizeDelta = {};
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    const struct {
        engine::SliderDirection direction;
        float value;
        // RightToLeft at 0.5 covers half of 400 and ends at the right edge, so it starts at x =
        // 300. BottomToTop keeps the full width and fills the lower 10 of 20 units, from y = 110.
        engine::Rect expected;
    } cases[] = {
        {engine::SliderDirection::LeftToRight, 0.25f, {100, 100, 100, 20}},
        {engine::SliderDirection::LeftToRight, 1.5f, {100, 100, 400, 20}},  // past the end: full
        {engine::SliderDirection::RightToLeft, 0.5f, {300, 100, 200, 20}},
        {engine::SliderDirection::BottomToTop, 0.5f, {100, 110, 400, 10}},
        {engine::SliderDirection::TopToBottom, -1, {100, 100, 400, 0}},
    };
    for (const auto& c : cases) {
        slider->direction = c.direction;
        slider->value = c.value;
        Frame();
        const engine::Rect r = fillRect->ScreenRect();
        EXPECT_EQ(r, c.expected) << "value " << c.value;
    }
}

// With a range of 10 to 20, 25 is cut to 20 and 12.5 normalises to (12.5 - 10) / 10 = 0.25.
// Rounding applies once wholeNumbers is set: 12.6 is stored as 13.
TEST_F(UiSlider, SetValueClampsAndRounds) {
    auto* slider = Widget("Bar", 0, 0, 10, 10)->AddComponent<engine::Slider>();
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->value, 20);
    slider->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    slider->wholeNumbers = true;
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->value, 13);
}

using UiCanvasGroup = ui_test::UiScene;

// The leaf has no group of its own, so its answers come from its ancestors. No frame runs between
// a change and its check: the queries must see new field values at once.
TEST_F(UiCanvasGroup, NestedGroupsMultiplyAlphaAndAllMustAllow) {
    engine::Object* outer = Widget("Outer", 0, 0, 100, 100);
    engine::Object* inner = Widget("Inner", 0, 0, 100, 100, outer);
    engine::Object* leaf = Widget("Leaf", 0, 0, 10, 10, inner);
    auto* a = outer->AddComponent<engine::CanvasGroup>();
    auto* b = inner->AddComponent<engine::CanvasGroup>();
    a->alpha = 0.5f;
    b->alpha = 0.5f;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(*leaf), 0.25f);
    EXPECT_TRUE(engine::CanvasGroup::InteractableOf(*leaf));
    a->interactable = false;
    EXPECT_FALSE(engine::CanvasGroup::InteractableOf(*leaf));
    // Settings travel down the tree: the canvas sits above the outer group and stays interactable,
    // just as the outer object below still blocks rays after the inner one stops.
    EXPECT_TRUE(engine::CanvasGroup::InteractableOf(*canvasObject));
    b->blocksRaycasts = false;
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycastsOf(*leaf));
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsOf(*outer));
}

}  // namespace
