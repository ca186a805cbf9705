// Sound files: encoded clips load through the engine, folders render past broken files, and
// every clip the game names has a source that reads cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "support/TempDir.h"
#include "synth/Files.h"
#include "synth/Score.h"
#include "synth/Text.h"

namespace {

// Checks the path from score text to playable clip. The fixture gives each of its tests a
// temporary folder and makes it the engine's resources root, so a clip rendered there can be
// loaded by name. Its tests decode rendered files, run a folder that mixes good and faulty
// sources, and load an instruments file holding a stray play line. The last test uses no fixture:
// it parses the game's own sources from this folder and checks each against what its kind
// requires.
const std::filesystem::path kSources = DARTFALL_ASSETS_DIR "/audio-src";

// A file that cannot be opened comes back as empty text rather than an error, so callers check
// that it exists first.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SynthFiles : public testing::Test {
protected:
    // Members are built in declaration order: folder exists and the old root is saved before the
    // body switches roots. The destructor body restores the old root before folder is destroyed.
    SynthFiles() : previousRoot_(engine::Resources::Root()) { engine::Resources::SetRoot(folder.Path()); }
    ~SynthFiles() override { engine::Resources::SetRoot(previousRoot_); }

    testing_support::TempDir folder;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(SynthFiles, RenderedClipsDecodeThroughTheEnginesLoaderAtTheirLength) {
    const synth::Instruments none;
    struct Case {
        const char* name;
        const char* text;
        float seconds;
        int channels;
    };
    // The tune's length is in beats: 2 beats at tempo 120 last 2 * 60 / 120 = 1 second. Its chord
    // is held for 2.5 beats, past that length, and the clip must still end at 1 second.
    const Case cases[] = {
        {"blip", "instrument a\n  osc triangle\nlength 0.3\nplay 0 a C5 0.2", 0.3f, 1},
        {"tune", "stereo\nloop\ntempo 120\ninstrument a\n  osc saw\nplay 0 a A3m 2.5\nlength 2", 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = folder.Write(std::string(c.name) + ".txt", c.text);
        synth::RenderFile(source, folder.Path() / (std::string(c.name) + ".ogg"), none);
        // Loading takes the bare name, which is why the .ogg is written directly under the root.
        const auto clip = engine::AudioClip::Load(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->FrameCount(), static_cast<int>(c.seconds * synth::kRate));
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), synth::kRate);
        float peak = 0;
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        // A level of -3 dB is 10^(-3/20), about 0.708 of full scale.
        EXPECT_NEAR(peak, 0.708f, 0.05f);  // -3 dB, give or take the lossy codec
    }
}

TEST_F(SynthFiles, ABrokenFileIsReportedAndTheOthersStillRender) {
    folder.Write("in/alpha.txt", "instrument a\n  osc sine\nplay 0 a C4 0.1\n");
    folder.Write("in/broken.txt", "instrument a\n  osc sine\n\nplay 0 a Q4 0.1\n");
    folder.Write("in/omega.txt", "instrument a\n  osc sine\nplay 0 a E4 0.1\n");
    folder.Write("in/silent.txt", "# nothing here yet\n");
    std::ostringstream errors;
    const int failed = synth::RenderFolder(folder.Path() / "in", folder.Path() / "out", {}, errors);
    // The two failures are broken and silent: a source with only a comment counts as failed too,
    // and its message has no line number.
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "out/alpha.ogg"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "out/omega.ogg"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out/broken.ogg"));
    EXPECT_NE(errors.str().find("broken.txt:4: 'Q4' is not a note or chord"), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("silent.txt: has no notes to play"), std::string::npos) << errors.str();
}

TEST_F(SynthFiles, TheInstrumentsFileHoldsOnlyInstruments) {
    // The first two lines are a valid instrument, so the play line alone must cause the throw.
    const auto file = folder.Write("instruments.txt", "instrument a\n  osc sine\nplay 0 a C4 1\n");
    EXPECT_THROW(synth::LoadInstruments(file), synth::SourceError);
}

// The clips every engineer agreed on, by kind: a missing source would leave the game silent there.
TEST(SynthSources, EveryAgreedClipHasASourceThatReadsWithTheSharedInstruments) {
    const char* const effects[] = {
        "pl_jump_1", "pl_jump_2", "pl_jump_3", "pl_land", "pl_hard_land", "pl_wallslide_loop",
        "pl_vo_attack_1", "pl_vo_attack_2", "pl_vo_throw_1", "pl_vo_throw_2", "pl_dodge", "pl_respawn",
        "pl_hurt_1", "pl_hurt_2", "pl_death_1", "pl_death_2", "pl_god_loop",
        "wpn_sword_1", "wpn_sword_2", "wpn_dart_throw", "wpn_hit_flesh", "wpn_hit_wall", "wpn_arrow_thunk",
        "ui_click", "ui_level_start", "ui_win", "ui_lose", "ui_finish_jingle", "ui_scroll_1", "ui_scroll_2",
        "ui_scroll_3", "ui_purchased", "ui_upgrade", "ui_not_enough_coins",
        "lvl_checkpoint", "lvl_finish_flag",
    };
    const char* const songs[] = {"music_menu", "music_level", "music_boss", "music_world", "music_story", "music_act1",
                                 "music_act2", "music_act3", "music_chase", "music_ending"};
    const synth::Instruments shared = synth::LoadInstruments(kSources / "instruments.txt");
    // The assertion inside returns from this lambda only, so a missing source is reported under
    // its name and the loops below go on to the next clip.
    const auto check = [&](const std::string& folder, const std::string& name, bool music) {
        SCOPED_TRACE(name);
        const auto file = kSources / folder / (name + ".txt");
        ASSERT_TRUE(std::filesystem::exists(file));
        const synth::Score score = synth::ParseScore(Read(file), file.string(), shared);
        EXPECT_FALSE(score.events.empty());
        EXPECT_EQ(score.stereo, music);
        // Music always loops; an effect loops exactly when its name ends in "_loop", so
        // pl_god_loop must and pl_land must not.
        EXPECT_EQ(score.loop, music || name.ends_with("_loop"));
        if (music) {
            // The score's end is in beats. At tempo 120 a beat is half a second, so 60 to 90
            // seconds means 120 to 180 beats.
            const double seconds = score.end * score.BeatSeconds();
            EXPECT_GE(seconds, 60.0);
            EXPECT_LE(seconds, 90.0);
        }
    };
    for (const char* name : effects) check("sfx", name, false);
    for (const char* name : songs) check("music", name, true);
}

}  // namespace
