// The typewriter: a letter per pause in game time, held by a pause, whole characters, "Done" last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/TextTyper.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "support/SceneTest.h"

namespace {

// Steps a scene frame by frame and compares the text on screen with what the typewriter should
// have typed by then. The text widget and the typer sit on one object, and the typer writes into
// that widget. A line starts through Init or Reset, or from the widget's own text, and its end is
// seen as "Done" in the log the base fixture keeps.
class TextTyperTest : public testing_support::SceneTest {
protected:
    TextTyperTest() {
        engine::Object* line = world.CreateObject("Line");
        text = line->AddComponent<engine::Text>();
        typer = line->AddComponent<TextTyper>();
        typer->letterPause = 0.05f;  // three frames a letter
    }
    /// What the text shows after each frame, for `frames` frames.
    std::vector<std::string> Watch(int frames) {
        // The text is sampled after each step, so the first entry is the state after one frame,
        // not before it.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            seen.push_back(text->text);
        }
        return seen;
    }
    int Dones() const {
        int n = 0;
        for (const auto& e : log.entries)
            if (e.message == "Done") ++n;
        return n;
    }
    engine::Text* text = nullptr;
    TextTyper* typer = nullptr;
};

TEST_F(TextTyperTest, TypesALetterAPauseAndSaysDoneAfterTheLast) {
    typer->Init("abc");
    // Three letters at three frames each take about nine frames, so twelve leave room for rounding
    // and for "Done".
    const std::vector<std::string> seen = Watch(12);
    EXPECT_EQ(seen.front(), "a");
    // Each new letter comes at least letterPause (3 frames) after the one before.
    int last = 0;
    for (size_t f = 1; f < seen.size(); ++f)
        if (seen[f] != seen[f - 1]) {
            // Only a lower bound is checked, since a letter may come a frame late when the summed
            // frame times fall just short of the pause.
            EXPECT_GE(static_cast<int>(f) - last, 3) << "frame " << f;
            // size() counts bytes, which equals letters only for plain ASCII text like this.
            EXPECT_EQ(seen[f].size(), seen[f - 1].size() + 1);
            last = static_cast<int>(f);
        }
    EXPECT_EQ(seen.back(), "abc");
    EXPECT_EQ(Dones(), 1);
    EXPECT_TRUE(typer->IsDone());
}

TEST_F(TextTyperTest, TypesTheWidgetsOwnTextWhenGivenNone) {
    // Set before the first frame and without Init, so the typer has to pick the text up itself
    // when it starts.
    text->text = "hi";
    Frames(1);
    EXPECT_EQ(text->text, "h");
    EXPECT_EQ(typer->message, "hi");
}

TEST_F(TextTyperTest, APauseHoldsTheTyping) {
    typer->Init("abcd");
    Frames(1);
    world.GetClock().timeScale = 0;
    const std::vector<std::string> paused = Watch(30);
    for (const std::string& s : paused) EXPECT_EQ(s, "a");
    EXPECT_EQ(Dones(), 0);
    world.GetClock().timeScale = 1;
    Frames(20);
    EXPECT_EQ(text->text, "abcd");
}

TEST_F(TextTyperTest, ResetStopsTheOldLineAndTypesTheNew) {
    typer->Init("first line");
    Frames(4);
    // No frame runs between Reset and the check, so the first letter must show within the call
    // itself.
    typer->Reset("xy");
    EXPECT_EQ(text->text, "x") << "the old line is cleared and the new one starts";
    Frames(10);
    EXPECT_EQ(text->text, "xy");
    // The old line was cut off after four frames and must not report; the one "Done" belongs to
    // "xy".
    EXPECT_EQ(Dones(), 1);
}

TEST_F(TextTyperTest, AccentedLettersAreNeverCutInHalf) {
    typer->Init("été");
    const std::vector<std::string> seen = Watch(12);
    EXPECT_EQ(seen[0], "é");
    EXPECT_EQ(seen.back(), "été");
    // In UTF-8 "é" takes two bytes, so typing byte by byte would show half a character; these
    // three strings are the only whole prefixes.
    for (const std::string& s : seen) EXPECT_TRUE(s == "é" || s == "ét" || s == "été") << s;
}

TEST_F(TextTyperTest, FinishShowsTheWholeLineAtOnce) {
    typer->Init("a whole line");
    Frames(2);
    typer->Finish();
    EXPECT_EQ(text->text, "a whole line");
    EXPECT_TRUE(typer->IsDone());
    // Thirty more frames would expose typing that carried on after Finish, or a second "Done".
    Frames(30);
    EXPECT_EQ(text->text, "a whole line");
    EXPECT_EQ(Dones(), 1);
}

}  // namespace
