// The shipped timed spike strip over a small level built in code: it hurts a hero standing in it
// only while its spikes are out, and its pictures follow the same beat.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../combat/CombatWorld.h"
#include "effects/AutoSetBoolAnim.h"
#include "engine/Resources.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LogCapture.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace combat_test {
namespace {

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

class TimedSpikes : public CombatWorld {
protected:
    TimedSpikes() {
        engine::Resources::SetRoot(kAssets / "resources");
        engine::Art::Clear();
    }
    ~TimedSpikes() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
    }

    // The strip at the origin with its beat set before its first frame.
    engine::Object& Place(bool startOut, float delay, float rate) {
        testing_support::LogCapture log;
        const engine::Object* templ = engine::LoadTemplate(world, "Combat/TimedSpikes");
        EXPECT_NE(templ, nullptr);
        engine::Object* spikes = world.Instantiate(*templ, Vec3{0, 0, 0}, engine::Quat{});
        auto* timer = spikes->GetComponent<AutoSetBoolAnim>();
        EXPECT_NE(timer, nullptr);
        timer->stateOnStart = startOut;
        timer->delayOnStart = delay;
        timer->rate = rate;
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
        return *spikes;
    }
};

TEST_F(TimedSpikes, HurtsAStandingHeroOnlyWhileTheSpikesAreOut) {
    struct Case {
        const char* name;
        bool startOut;
        float delay, rate;
    };
    const Case cases[] = {
        {"starting in, flipping every second", false, 0, 1},
        {"starting out, after half a second, every 0.8 s", true, 0.5f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object& spikes = Place(c.startOut, c.delay, c.rate);
        const float start = engine::Time::GameTime();
        // Beside the strip's middle, below its stomp point: a side contact every time.
        FakeHero& hero = Hero({0.5f, 0.5f});
        const engine::Object* zone = spikes.GetTransform().Find("Zone") ? &spikes.GetTransform().Find("Zone")->GetObject() : nullptr;
        ASSERT_NE(zone, nullptr);
        auto expectedOut = [&](float t) {
            if (t < c.delay) return c.startOut;
            const int flips = static_cast<int>((t - c.delay) / c.rate);
            return (flips % 2 == 0) == c.startOut;
        };
        // Sample well away from the flips: the zone comes on a tenth of a second after the spikes
        // start rising, and a frame may go by before a flip shows.
        auto settled = [&](float t) {
            const float phase = t < c.delay ? t : std::fmod(t - c.delay, c.rate);
            const float sinceFlip = t < c.delay ? t : std::fmin(phase, t);
            const float untilFlip = t < c.delay ? c.delay - t : c.rate - phase;
            return sinceFlip > 0.2f && untilFlip > 0.05f;
        };
        int outFrames = 0, inFrames = 0;
        std::size_t hitsBefore = hero.hits.size();
        for (int frame = 0; frame < 60 * 5; ++frame) {
            Frames(1);
            const float t = engine::Time::GameTime() - start;
            const bool out = expectedOut(t);
            if (!settled(t)) {
                hitsBefore = hero.hits.size();
                continue;
            }
            const auto* middle = spikes.GetTransform().Find("Middle")->GetObject().GetComponent<engine::SpriteRenderer>();
            EXPECT_EQ(zone->ActiveSelf(), out) << "at " << t << " s";
            EXPECT_EQ(middle->sprite.path, out ? "Art/Props/Spikes" : "Art/Props/SpikesIn") << "at " << t << " s";
            if (!out) {
                EXPECT_EQ(hero.hits.size(), hitsBefore) << "hurt while the spikes were in, at " << t << " s";
            }
            (out ? outFrames : inFrames)++;
            hitsBefore = hero.hits.size();
        }
        ASSERT_GT(outFrames, 60);
        ASSERT_GT(inFrames, 60);
        // Out for more than half the run at one hit each 0.2 s gate.
        EXPECT_GE(hero.hits.size(), 5u) << "the spikes never hurt while out";
        for (const Hit& h : hero.hits) EXPECT_EQ(h.damage, 35);
        world.Destroy(&hero.GetObject());
        world.Destroy(&spikes);
        Frames(1);
    }
}

}  // namespace
}  // namespace combat_test
