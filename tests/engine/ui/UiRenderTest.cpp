// What the canvas draws: fills, draw order, group alpha, texts fitted and cached, overlays, goldens.
#include <fstream>

#include "UiRenderScene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "support/LogCapture.h"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::Image;
using engine::ImageType;

constexpr Color kRed{1, 0, 0, 1};
// Pixels are packed with red in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF
// and opaque blue 0x0000FFFF.
constexpr Uint32 kRedPixel = 0xFF0000FF;

class UiRender : public ui_test::UiRenderScene {};

// One image serves the whole table: each case writes the four fill fields again before its frame,
// so no setting leaks from the case before it. The probes keep clear of the fill's edges, which
// lets the colours be compared exactly.
TEST_F(UiRender, FillAmountsShowOnlyTheirPart) {
    // A 200 x 200 red square at (100, 100); probes in fractions of it (x right, y down).
    const struct {
        const char* name;
        FillMethod method;
        // Which edge this means depends on the method: 0 is left and 1 right for Horizontal, 0 is
        // bottom and 1 top for Vertical, while for Radial360 1 starts at the right and 2 at the
        // top. "right quarter" therefore fills x from 250 to 300: its probe at 0.85 lands on 270
        // (red), the one at 0.7 on 240 (background).
        int origin;
        bool clockwise;
        float amount;
        std::vector<std::pair<float, float>> filled, empty;
    } cases[] = {
        {"left half", FillMethod::Horizontal, 0, true, 0.5f, {{0.2f, 0.5f}, {0.45f, 0.9f}}, {{0.55f, 0.5f}, {0.9f, 0.1f}}},
        {"right quarter", FillMethod::Horizontal, 1, true, 0.25f, {{0.85f, 0.5f}}, {{0.7f, 0.5f}, {0.1f, 0.5f}}},
        {"bottom third", FillMethod::Vertical, 0, true, 0.3f, {{0.5f, 0.8f}}, {{0.5f, 0.6f}, {0.5f, 0.1f}}},
        {"top half", FillMethod::Vertical, 1, true, 0.5f, {{0.5f, 0.2f}}, {{0.5f, 0.7f}}},
        {"quarter clockwise from the top", FillMethod::Radial360, 2, true, 0.25f, {{0.8f, 0.2f}, {0.6f, 0.1f}},
         {{0.2f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}}},
        {"three quarters anticlockwise from the right", FillMethod::Radial360, 1, false, 0.75f,
         {{0.8f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.8f}}, {{0.8f, 0.8f}}},
        {"nothing", FillMethod::Radial360, 0, true, 0, {}, {{0.5f, 0.2f}, {0.2f, 0.5f}}},
    };
    Image* image = AddImage("Fill", 100, 100, 200, 200, kRed);
    image->type = ImageType::Filled;
    for (const auto& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        Frame();
        // A probe at (0.2, 0.5) becomes the reference point (140, 200), which At() halves to pixel
        // (70, 100).
        for (auto [fx, fy] : c.filled) EXPECT_EQ(At(100 + 200 * fx, 100 + 200 * fy), kRedPixel) << c.name << " at " << fx << "," << fy;
        for (auto [fx, fy] : c.empty) EXPECT_EQ(At(100 + 200 * fx, 100 + 200 * fy), kBackground) << c.name << " at " << fx << "," << fy;
    }
}

// Back covers x 100 to 300 and Front 200 to 400, so x = 250 lies in both and x = 350 in Front
// alone. The panel is created after Back, which puts its branch on top.
TEST_F(UiRender, LaterSiblingsDrawOnTopAndGroupsFadeTheirBranch) {
    AddImage("Back", 100, 100, 200, 200, kRed);
    engine::Object* panel = world.CreateObject("Panel", &canvasObject->GetTransform());
    AddImage("Front", 200, 100, 200, 200, {0, 0, 1, 1}, panel);
    Frame();
    EXPECT_EQ(At(250, 200), 0x0000FFFFu);
    // The group sits on the parent and Front's own colour stays opaque, so the fade has to come
    // down the branch. Where Front hid Back the red returns; elsewhere the clear colour does.
    panel->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Frame();
    EXPECT_EQ(At(250, 200), kRedPixel);
    EXPECT_EQ(At(350, 200), kBackground);
}

// Counts pixels brighter than the background inside and outside a reference-screen rectangle.
struct Ink {
    // The two counts are kept apart so that a test can demand both that something was drawn and
    // that nothing spilled out.
    int inside = 0, outside = 0;
};
Ink InkAround(SDL_Surface* shot, engine::Rect r) {
    Ink ink;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            // The shift leaves the red channel, so brightness is judged by red alone: white text
            // counts, blue does not. The background's 0x1A falls below the 0x80 threshold, and so
            // do faint antialiased edges.
            if ((render_test::PixelAt(shot, x, y) >> 24) < 0x80) continue;
            // A pixel spans two reference units, and the + 1 picks its centre: pixel 50 covers 100
            // to 102 and is tested at 101.
            const bool in = r.Contains({x * 2.0f + 1, y * 2.0f + 1});
            (in ? ink.inside : ink.outside)++;
        }
    return ink;
}

engine::Text* AddText(engine::World& world, engine::Object& parent, const char* text, engine::Rect r) {
    engine::Object* o = world.CreateObject("Label", &parent.GetTransform());
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1}, {0, 1});
    rect->anchoredPosition = {r.x, -r.y};
    rect->sizeDelta = {r.width, r.height};
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->color = {1, 1, 1, 1};
    return label;
}

// Size 80 is far too large for this sentence in a 300 x 120 box, so the drawn size must come out
// below 80 without passing the minimum of 10. DrawnFontSize() is read after the frame that fits
// the text.
TEST_F(UiRender, BestFitShrinksATextIntoItsRectangle) {
    const engine::Rect box{100, 100, 300, 120};
    engine::Text* label = AddText(world, *canvasObject, "Собери все монеты, чтобы открыть дверь", box);
    label->fontSize = 80;
    label->bestFit = true;
    label->minFontSize = 10;
    Frame();
    EXPECT_LT(label->DrawnFontSize(), 80);
    EXPECT_GE(label->DrawnFontSize(), 10);
    const Ink ink = InkAround(Shot(), box);
    // Without this count a label that drew nothing would also pass the check for ink outside the
    // box.
    EXPECT_GT(ink.inside, 200);
    EXPECT_EQ(ink.outside, 0);
}

// Wrapping is on by default here, since the test touches the flag just to turn it off. The
// requested size must survive: too narrow a box breaks lines and does not shrink them.
TEST_F(UiRender, WrappedTextStaysWithinItsWidthAndRunsDown) {
    const engine::Rect box{100, 100, 240, 400};
    engine::Text* label = AddText(world, *canvasObject, "one two three four five six seven eight", box);
    label->fontSize = 40;
    Frame();
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 40);
    EXPECT_EQ(InkAround(Shot(), box).outside, 0);
    // This strip starts 100 units below the top of the box, deeper than a single line of size 40
    // reaches, so ink in it proves that the text was broken.
    EXPECT_GT(InkAround(Shot(), {100, 200, 240, 300}).inside, 0) << "several lines";
    label->wrap = false;
    Frame();
    EXPECT_GT(InkAround(Shot(), box).outside, 0) << "one long line";
}

TEST_F(UiRender, UnchangedTextsAreNotRasterisedAgain) {
    engine::Text* label = AddText(world, *canvasObject, "Score 10", {100, 100, 300, 60});
    Frame();
    // The counter is shared by the whole class, so the test compares it with a baseline taken
    // after the label's first frame, not with a fixed number.
    const auto after = engine::Text::RasterisedCount();
    // Colour and position are applied when the text is drawn, so changing them must leave the
    // cached raster in use over the five frames.
    label->color = {1, 0, 0, 1};
    label->GetComponent<engine::RectTransform>()->anchoredPosition.x += 50;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(engine::Text::RasterisedCount(), after);
    label->text = "Score 11";
    // The first frame rasterises the new string and the second must reuse it, so the count rises
    // by exactly one.
    Frame();
    Frame();
    EXPECT_EQ(engine::Text::RasterisedCount(), after + 1);
}

TEST_F(UiRender, AMissingFontIsReportedOnceAndTheBundledOneDraws) {
    testing_support::LogCapture logs;
    engine::Text* label = AddText(world, *canvasObject, "Hi", {100, 100, 300, 60});
    label->font = "Fonts/Nowhere";
    // Two frames are needed: a report made anew on each frame would give two errors.
    Frame();
    Frame();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Fonts/Nowhere"));
    EXPECT_GT(InkAround(Shot(), {100, 100, 300, 60}).inside, 0);
}

// Draws an overlay from OnGUI: a tinted full-screen texture and a label.
class Overlay : public engine::Behaviour {
public:
    engine::Color tint{0, 0, 1, 1};

protected:
    void OnGUI() override {
        // The texture goes first because later calls draw over earlier ones; in the other order
        // the tint would cover the label. A white texture takes on the tint's colour unchanged.
        engine::Gui::DrawTexture(engine::Gui::ScreenRect(), *engine::Art::WhiteSquare(), tint);
        engine::Gui::Label({0, 0, 320, 40}, "16.7 ms (60 fps)", 20, engine::Color::White());
    }
};

TEST_F(UiRender, ImmediateModeDrawsOverTheCanvas) {
    AddImage("Under", 0, 0, 1280, 720, kRed);
    world.CreateObject("Overlay")->AddComponent<Overlay>()->tint = {0, 0, 1, 0.5f};
    Frame();
    const Uint32 middle = At(640, 500);
    // Half of 255 is 127.5, so a tolerance of 2 absorbs the rounding of the blend.
    EXPECT_NEAR(int(middle >> 24), 128, 2);  // half red under half blue
    EXPECT_NEAR(int((middle >> 8) & 0xFF), 128, 2);
    const Ink ink = InkAround(Shot(), {0, 0, 640, 80});  // the label: white on top-left, in screen pixels x 2
    EXPECT_GT(ink.inside, 0);
}

TEST_F(UiRender, WorldPointsAndScreenPixelsThroughTheMainCamera) {
    // The camera shows 16 x 9 units around the origin on a 640 x 360 screen: 40 pixels a unit.
    const auto screen = engine::WorldToScreenPoint({2, 1, 0});
    // Both conversions can come back empty, so each result is asserted before it is dereferenced.
    ASSERT_TRUE(screen);
    // World y points up and screen y down: (2, 1) lies 80 pixels right of the centre and 40 above
    // it, at (400, 140).
    EXPECT_NEAR(screen->x, 320 + 80, 1e-3f);
    EXPECT_NEAR(screen->y, 180 - 40, 1e-3f);
    const auto world = engine::ScreenToWorldPoint(*screen);
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->x, 2, 1e-4f);
    EXPECT_NEAR(world->y, 1, 1e-4f);
}

// A small menu: a 9-sliced panel, a pressed button, bars, a radial cooldown, texts in two scripts.
TEST_F(UiRender, GoldenMenu) {
    // 12 x 12 panel art: a 4-pixel white frame around a dark middle.
    render_test::WritePng(Root() / "Ui/Panel.png", 12, 12, [](int x, int y) -> Uint32 {
        return x < 4 || y < 4 || x >= 8 || y >= 8 ? 0xE0E0E0FF : 0x304060FF;
    });
    // The art and its settings are written before the image refers to "Ui/Panel" by its path
    // without an extension.
    std::ofstream(Root() / "Ui/Panel.sprite.json") << R"({"pixelsPerUnit": 25})";
    Image* panel = AddImage("Panel", 80, 60, 560, 600, Color::White());
    panel->sprite = engine::Asset<engine::Sprite>("Ui/Panel");
    panel->type = ImageType::Sliced;
    // The border equals the 4-pixel frame painted above, so the slices cut exactly between frame
    // and middle. Change one and the other must follow.
    panel->border = {4, 4, 4, 4};
    engine::Object* panelObject = &panel->GetObject();

    // Positions of nested images add up: (60, 60) inside the panel at (80, 60) puts the button at
    // x 140 to 580 and y 120 to 220 of the reference screen.
    Image* play = AddImage("Play", 60, 60, 440, 100, {0.2f, 0.7f, 0.3f, 1}, panelObject);
    auto* button = play->GetObject().AddComponent<engine::Button>();
    engine::Text* label = AddText(world, play->GetObject(), "Играть / Play", {0, 0, 440, 100});
    label->fontSize = 44;
    label->alignment = engine::TextAnchor::MiddleCenter;

    Image* bar = AddImage("Bar", 60, 220, 440, 40, {0.8f, 0.2f, 0.2f, 1}, panelObject);
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.6f;
    Image* cooldown = AddImage("Cooldown", 60, 300, 160, 160, {0.9f, 0.8f, 0.2f, 1}, panelObject);
    cooldown->type = ImageType::Filled;
    cooldown->fillMethod = FillMethod::Radial360;
    // Origin 2 is the top, and an amount of 0.4 sweeps 144 of the 360 degrees.
    cooldown->fillOrigin = 2;
    cooldown->fillAmount = 0.4f;
    engine::Text* note = AddText(world, *panelObject, "Жизни: 3", {260, 320, 260, 120});
    note->fontSize = 36;
    note->alignment = engine::TextAnchor::LowerRight;
    note->color = {1, 1, 0.5f, 1};

    engine::Object* faded = world.CreateObject("Faded", &canvasObject->GetTransform());
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    AddImage("Veil", 700, 60, 500, 600, {0.2f, 0.4f, 1, 1}, faded);

    Frame();
    // Hold the button down with the mouse so its pressed tint shows.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // Mouse positions are in pixels of the 640 x 360 screen: (200, 80) is (400, 160) on the
    // reference screen, inside the button.
    down.button.x = 200;
    down.button.y = 80;
    // No release is queued, so the button is still held in the frame that is compared.
    world.GetSystem<engine::InputSystem>().QueueEvent(down);
    Frame();
    // If the press missed, the test stops here instead of comparing a picture of an idle button.
    ASSERT_TRUE(button->IsHeld());
    ExpectGolden("ui-menu");
}

}  // namespace
