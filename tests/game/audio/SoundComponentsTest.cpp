// The music trigger, the looping positional sound and the two sounds heard only near the hero.
#include <gtest/gtest.h>

#include <string>

#include "audio/ChangeGameMusic.h"
#include "audio/PlaySoundWhenObjMovingHelper.h"
#include "audio/PlaySoundWhenPlayerInRange.h"
#include "audio/Sound3DObject.h"
#include "audio/SoundManager.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioTestKit.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "support/LogCapture.h"

namespace {

using audio_test::kFrame;
using engine::Vec3;
using Clip = SoundManager::Clip;

// Gives each test a world with one SoundManager, three clips and a way to place a hero or a plain
// body. The tests attach a sound component, set its clip afterwards, run frames, and read clip,
// volume and loop flag back from the audio source. Music changes are read through the manager's
// own source, and the proximity sounds through the source they hold in soundScr.
class SoundComponentsWorld : public audio_test::AudioWorld {
protected:
    SoundComponentsWorld() {
        // Starts without saved preferences, so a sound switch stored by an earlier test cannot
        // mute this one.
        engine::Prefs::SetStore(nullptr);
        // 96000 samples at 48000 a second last two seconds; the 150 frames that the looping test
        // runs, at 60 a second, take 2.5.
        MakeWav("music", {48000, 1, 96000});
        MakeWav("cave", {48000, 1, 96000});
        MakeWav("hum", {48000, 1, 48000});
        // Music() dereferences SoundManager::Instance, so the manager has to exist before a test
        // body runs.
        world.CreateObject("SoundManager")->AddComponent<SoundManager>();
    }

    /// A hero with a unit box on a kinematic body, so that it enters triggers; `isHero` false
    /// makes the same body without the Player component.
    engine::Object* MakePlayer(Vec3 at, bool isHero = true) {
        engine::Object* player = world.CreateObject("Hero");
        if (isHero) player->AddComponent<Player>();
        player->GetTransform().SetPosition(at);
        player->AddComponent<engine::BoxCollider2D>()->Refresh();
        player->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        return player;
    }

    engine::AudioSource& Music() { return *SoundManager::Instance->musicAudio; }
};

TEST_F(SoundComponentsWorld, ChangeGameMusicFiresOnceForTheHeroAndIgnoresOthers) {
    world.GetSystem<engine::Physics2D>();
    engine::Object* zone = world.CreateObject("MusicZone");
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    // Centred on the origin, the box reaches from -1 to 1: a body at 0.5 is inside, bodies at 10
    // and -10 are well clear.
    box->size = {2, 2};
    box->isTrigger = true;
    box->Refresh();
    auto* trigger = zone->AddComponent<ChangeGameMusic>();
    trigger->gameMusic = Clip("cave");
    // Starts a different clip without looping, so both the clip path and the loop flag show
    // whether the trigger has acted.
    SoundManager::PlayMusic(Clip("music"), false);

    // The crate has the same collider and body as the hero, so only the missing Player component
    // can explain the trigger ignoring it.
    engine::Object* crate = MakePlayer({10, 0, 0}, false);
    engine::Object* hero = MakePlayer({-10, 0, 0});
    Frames(3);
    crate->GetTransform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(trigger->isWorked);
    EXPECT_EQ(Music().clip.path, "music");

    // The crate is still inside the zone; the hero's arrival is the only new event.
    hero->GetTransform().SetPosition({0.5f, 0, 0});
    Frames(3);
    EXPECT_TRUE(trigger->isWorked);
    EXPECT_EQ(Music().clip.path, "cave");
    EXPECT_TRUE(Music().loop);
    EXPECT_TRUE(Music().IsPlaying());

    // Other music takes over; walking out and in again leaves it alone.
    SoundManager::PlayMusic(Clip("music"), false);
    hero->GetTransform().SetPosition({-10, 0, 0});
    Frames(3);
    hero->GetTransform().SetPosition({0.5f, 0, 0});
    Frames(3);
    EXPECT_EQ(Music().clip.path, "music");
    // The trigger plays its clip looped, so a loop flag that is still false confirms that the
    // second entry did not fire it.
    EXPECT_FALSE(Music().loop);
}

// The component supplies only the clip; loop and spatialBlend are set on the source beforehand and
// have to survive, which the long run at the end checks for loop.
TEST_F(SoundComponentsWorld, Sound3DObjectStartsItsClipOnItsOwnSourceWithTheSceneSettings) {
    engine::Object* torch = world.CreateObject("Torch");
    auto* source = torch->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->spatialBlend = 1;
    torch->AddComponent<Sound3DObject>()->loop3DSound = Clip("cave");
    Frames(1);
    EXPECT_EQ(source->clip.path, "cave");
    EXPECT_TRUE(source->IsPlaying());
    Frames(150);  // longer than the clip: it loops
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundComponentsWorld, Sound3DObjectWithoutASourceSaysSoAndCarriesOn) {
    testing_support::LogCapture log;
    world.CreateObject("Torch")->AddComponent<Sound3DObject>()->loop3DSound = Clip("cave");
    // Runs two frames so that an error repeated on every frame would show up as a second entry.
    Frames(2);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.entries[0].context, "Torch");
}

// One proximity sound at the origin, the hero somewhere, the object moving right or at rest;
// half a second of frames, then the sound's volume.
enum class Kind { Moving, InRange };

// One row of the table below; `player` is used only when hasPlayer is true, and `audible` picks
// between the default volume and zero.
struct RangeCase {
    const char* name;
    Kind kind;
    bool objectMoves;
    bool hasPlayer;
    Vec3 player;
    bool audible;
};

class ProximitySoundRange : public SoundComponentsWorld, public testing::WithParamInterface<RangeCase> {};

TEST_P(ProximitySoundRange, VolumeFollowsTheHerosDistanceAndTheObjectsMotion) {
    const RangeCase& c = GetParam();
    if (c.hasPlayer) MakePlayer(c.player);
    engine::Object* object = world.CreateObject("Saw");
    // Both components derive from ProximitySound, so one test body can set the clip and read the
    // source for either kind.
    ProximitySound* sound = nullptr;
    if (c.kind == Kind::Moving)
        sound = object->AddComponent<PlaySoundWhenObjMovingHelper>();
    else
        sound = object->AddComponent<PlaySoundWhenPlayerInRange>();
    sound->movingSound = Clip("hum");
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 0.01 move the object only 0.3 in all, too little to carry any case
        // across the hearing distance.
        if (c.objectMoves) object->GetTransform().Translate({0.01f, 0, 0});
        world.Step(kFrame);
    }
    // The test adds no source itself; the component has to provide one, and the lines below
    // dereference it.
    ASSERT_TRUE(sound->soundScr);
    // No volume is set here, so 0.6 is the component's default.
    EXPECT_FLOAT_EQ(sound->soundScr->volume, c.audible ? 0.6f : 0.0f);
    EXPECT_TRUE(sound->soundScr->IsPlaying());  // silent or not, the loop runs
    EXPECT_TRUE(sound->soundScr->loop);
    EXPECT_EQ(sound->soundScr->clip.path, "hum");
}

// The rows pin the hearing distance and how it is measured. A hero at (3, 1) is about 3.16 away
// and heard; one at exactly 6 is not, so the comparison is strict. At (3, 0, 10) the two kinds
// differ: the moving sound ignores depth and sees 3, while the in-range sound counts it and sees
// about 10.4. Without a hero both stay silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProximitySoundRange,
    testing::Values(RangeCase{"MovingNear", Kind::Moving, true, true, {3, 1, 0}, true},
                    RangeCase{"MovingFar", Kind::Moving, true, true, {8, 0, 0}, false},
                    RangeCase{"RestingWithTheHeroAlongside", Kind::Moving, false, true, {0.5f, 0, 0}, false},
                    RangeCase{"MovingNearInThePlaneFarInDepth", Kind::Moving, true, true, {3, 0, 10}, true},
                    RangeCase{"MovingWithoutHero", Kind::Moving, true, false, {}, false},
                    RangeCase{"InRangeNear", Kind::InRange, false, true, {3, 1, 0}, true},
                    RangeCase{"InRangeFar", Kind::InRange, false, true, {8, 0, 0}, false},
                    RangeCase{"InRangeAtExactlyTheDistance", Kind::InRange, false, true, {6, 0, 0}, false},
                    RangeCase{"InRangeFarInDepth", Kind::InRange, false, true, {3, 0, 10}, false},
                    RangeCase{"InRangeWithoutHero", Kind::InRange, false, false, {}, false}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// A check soon after the stop can still find movement since the check before it, so silence is
// expected only after a second one. The 13 frames allowed for that are about 0.22 s.
TEST_F(SoundComponentsWorld, PlaySoundWhenObjMovingHelperFallsSilentWithinTwoChecksOfStopping) {
    MakePlayer({2, 0, 0});
    engine::Object* object = world.CreateObject("Platform");
    auto* sound = object->AddComponent<PlaySoundWhenObjMovingHelper>();
    sound->movingSound = Clip("hum");
    // Differs from the default 0.6, so the later check proves that the field is used.
    sound->volume = 0.8f;
    Frames(1);
    EXPECT_FLOAT_EQ(sound->soundScr->volume, 0.0f);  // the first check runs with no motion yet
    // Twelve steps move the platform 0.12, which keeps the hero at x = 2 well within range.
    for (int i = 0; i < 12; ++i) {
        object->GetTransform().Translate({0.01f, 0, 0});
        world.Step(kFrame);
    }
    EXPECT_FLOAT_EQ(sound->soundScr->volume, 0.8f);
    Frames(13);
    EXPECT_FLOAT_EQ(sound->soundScr->volume, 0.0f);
}

// The hero stops at 20, 5 and 7, on either side of the distance of 6. The volume is updated by
// periodic checks, so each move is followed by seven frames to let one happen.
TEST_F(SoundComponentsWorld, PlaySoundWhenPlayerInRangeTurnsUpAsTheHeroWalksInAndDownAsItLeaves) {
    engine::Object* hero = MakePlayer({20, 0, 0});
    auto* sound = world.CreateObject("Waterfall")->AddComponent<PlaySoundWhenPlayerInRange>();
    sound->movingSound = Clip("hum");
    Frames(7);
    EXPECT_FLOAT_EQ(sound->soundScr->volume, 0.0f);
    hero->GetTransform().SetPosition({5, 0, 0});
    Frames(7);
    EXPECT_FLOAT_EQ(sound->soundScr->volume, 0.6f);
    // Looks at the mixed output as well as the volume field; no music was started, so the hum is
    // the only thing that can be heard.
    EXPECT_GT(MixedLevel(), 0.0f);
    hero->GetTransform().SetPosition({7, 0, 0});
    Frames(7);
    EXPECT_FLOAT_EQ(sound->soundScr->volume, 0.0f);
    EXPECT_EQ(MixedLevel(), 0.0f);
}

}  // namespace
