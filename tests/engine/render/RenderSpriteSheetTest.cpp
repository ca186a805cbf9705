// Sprite sheet files with bad values: each is reported naming the file and the entry, and the
// sprite keeps a size it can be drawn at.
#include "RenderScene.h"

#include <cmath>
#include <fstream>

#include "support/LogCapture.h"

namespace {

using render_test::RenderScene;

// Loads one small image with a different sheet text per case, then checks the sprite that results
// and what was logged. The image and the sheet are written into the scene's own resources folder
// first, and log capture starts just before loading. A case can also look up one frame by name and
// compare its rectangle. Depending on its message, it expects one log line or none.
struct SheetCase {
    const char* name;
    const char* sheet;         // Art/Pic.sprite.json
    float pixelsPerUnit;       // of the whole image afterwards
    const char* frame;         // a frame to look up ("" for none)
    engine::PixelRect rect;    // that frame's rectangle
    engine::LogLevel level;    // of the one line expected
    const char* message;       // part of it; "" when nothing may be logged
};

class RenderSpriteSheet : public RenderScene, public testing::WithParamInterface<SheetCase> {};

TEST_P(RenderSpriteSheet, BadValuesAreReportedAndTheSpriteStaysDrawable) {
    const SheetCase& c = GetParam();
    render_test::WritePng(Root() / "Art/Pic.png", 20, 10, [](int, int) { return 0xFF0000FFu; });
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the sprite is loaded.
    std::ofstream(Root() / "Art/Pic.sprite.json") << c.sheet;
    // Must exist before the first load. It also covers the frame lookup below, so a message from
    // either counts towards the one line allowed.
    testing_support::LogCapture log;

    const auto whole = engine::Art::LoadSprite("Art/Pic");
    EXPECT_EQ(whole->pixelsPerUnit, c.pixelsPerUnit);
    // The size comes from dividing by the scale: a zero would make it infinite and a negative one
    // would turn it round.
    EXPECT_TRUE(std::isfinite(whole->WorldSize().x) && whole->WorldSize().x > 0);
    if (*c.frame) {
        const auto frame = engine::Art::LoadSprite(std::string("Art/Pic#") + c.frame);
        const engine::PixelRect at = frame->rect;
        const engine::PixelRect base = whole->rect;
        // Offsets are taken from the whole sprite's rectangle, so the case doesn't depend on where
        // that one starts.
        EXPECT_EQ(at.x - base.x, c.rect.x);
        EXPECT_EQ(at.y - base.y, c.rect.y);
        EXPECT_EQ(at.w, c.rect.w);
        EXPECT_EQ(at.h, c.rect.h);
    }
    if (*c.message) {
        // Stops the test unless there is exactly one line, which makes the indexing below valid.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, c.level);
        EXPECT_NE(log.entries[0].message.find("Art/Pic.sprite.json"), std::string::npos) << log.entries[0].message;
        EXPECT_NE(log.entries[0].message.find(c.message), std::string::npos) << log.entries[0].message;
    } else {
        // The text after << is evaluated only when the check fails, so entries[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(log.entries.empty()) << log.entries[0].message;
    }
}

using Level = engine::LogLevel;

// A rejected scale falls back to 100. Rectangles past the image are clipped without a message:
// from [15, 5] in a 20 x 10 image 5 x 5 pixels remain, and the huge one ends as zero width at x =
// 20, although its x + w overflows a 32-bit int. 4294967296 is 2 to the power 32 and would become
// 0 if cut to 32 bits, so it has to be refused.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSpriteSheet,
    testing::Values(
        SheetCase{"Sound", R"({"pixelsPerUnit": 10, "frames": {"a": {"rect": [10, 0, 10, 10]}}})", 10, "a", {10, 0, 10, 10}, Level::Info, ""},
        SheetCase{"ZeroScale", R"({"pixelsPerUnit": 0})", 100, "", {}, Level::Warning, "pixelsPerUnit must be a positive number, got 0"},
        SheetCase{"NegativeScale", R"({"pixelsPerUnit": -5})", 100, "", {}, Level::Warning, "got -5"},
        SheetCase{"ScaleAsText", R"({"pixelsPerUnit": "ten"})", 100, "", {}, Level::Warning, "got \"ten\""},
        SheetCase{"ScaleBeyondFloat", R"({"pixelsPerUnit": 1e300})", 100, "", {}, Level::Warning, "pixelsPerUnit"},
        SheetCase{"FrameRectPastTheImage", R"({"frames": {"far": {"rect": [15, 5, 100, 100]}}})", 100, "far", {15, 5, 5, 5}, Level::Info, ""},
        SheetCase{"FrameRectHuge", R"({"frames": {"far": {"rect": [2147483647, 0, 2147483647, 1]}}})", 100, "far", {20, 0, 0, 1}, Level::Info, ""},
        SheetCase{"FrameRectNegative", R"({"frames": {"bad": {"rect": [-1, 0, 5, 5]}}})", 100, "", {}, Level::Error, "frame 'bad' needs \"rect\""},
        SheetCase{"FrameRectBeyondInt", R"({"frames": {"bad": {"rect": [4294967296, 0, 5, 5]}}})", 100, "", {}, Level::Error, "frame 'bad'"},
        SheetCase{"PivotAsText", R"({"pivot": "middle"})", 100, "", {}, Level::Warning, "\"pivot\" must be [x, y]"},
        SheetCase{"NotAnObject", R"([1, 2])", 100, "", {}, Level::Error, "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
