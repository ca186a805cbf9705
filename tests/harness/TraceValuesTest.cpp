// Run-time values registered next to the fields, traced by the same Type.field syntax.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "harness/Session.h"

namespace {

// Traces a small component through a headless session to check how run-time values are read by
// name. TraceGauge changes its level and mode in each update, its registration exposes them beside
// an ordinary field, and Run returns the session's text or the refusal. The tests then compare the
// parsed lines, the refusals and the registry entry itself.
enum class GaugeMode { Idle, Filling, Full };
ENGINE_ENUM(GaugeMode, Idle, Filling, Full);

// Fills by one a frame; its state is run-time only, nothing a data file sets.
class TraceGauge : public engine::Behaviour {
public:
    int capacity = 3;
    int level = 0;
    GaugeMode mode = GaugeMode::Idle;
    bool Empty() const { return level == 0; }

protected:
    void Update() override {
        if (level < capacity) ++level;
        // Uses the level just raised, so with capacity 3 the frames give 1 Filling, 2 Filling, 3
        // Full.
        mode = level < capacity ? GaugeMode::Filling : GaugeMode::Full;
    }
};

ENGINE_CLASS(TraceGauge, engine::Behaviour) {
    FIELD(capacity);
    VALUE(level);
    VALUE(mode);
    // A value can come from a method or a callable as well as a member, and the name given here is
    // the one to trace: `empty`, not `Empty`.
    VALUE(empty, &TraceGauge::Empty);
    VALUE(fill, [](const TraceGauge& g) { return engine::Vec2{static_cast<float>(g.level), static_cast<float>(g.capacity)}; });
}

class TraceValues : public testing::Test {
protected:
    TraceValues() { engine::Device::Reset(); }

    // The trace of `frames` frames, or "error: ..." when the expressions are refused.
    std::string Run(const std::string& expressions, int frames) {
        // A new world for each call starts the gauge at level 0, so results don't depend on
        // earlier runs.
        engine::World world;
        world.CreateObject("Gauge")->AddComponent<TraceGauge>();
        harness::LaunchOptions options;
        options.headless = true;
        options.frames = frames;
        options.trace = expressions;
        std::ostringstream out;
        std::string error;
        auto session = harness::Session::Prepare(world, options, out, error);
        if (!session) return "error: " + error;
        session->Run();
        return out.str();
    }
};

TEST_F(TraceValues, MembersMethodsAndReadersAreTraced) {
    std::istringstream lines(Run("TraceGauge.level,TraceGauge.mode,TraceGauge.empty,TraceGauge.fill,TraceGauge.fill.y,"
                                 "TraceGauge.capacity",
                                 3));
    std::vector<nlohmann::json> trace;
    for (std::string line; std::getline(lines, line);) trace.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(trace.size(), 3u);
    // The first line already shows level 1, because a frame is traced after its update.
    EXPECT_EQ(trace[0]["TraceGauge.level"], 1);
    EXPECT_EQ(trace[0]["TraceGauge.mode"], "Filling") << "enums read by name";
    EXPECT_EQ(trace[0]["TraceGauge.empty"], false);
    EXPECT_EQ(trace[1]["TraceGauge.fill"], nlohmann::json::parse("[2.0, 3.0]"));
    EXPECT_EQ(trace[1]["TraceGauge.fill.y"], 3.0) << "a vector value's parts";
    EXPECT_EQ(trace[2]["TraceGauge.mode"], "Full");
    EXPECT_EQ(trace[2]["TraceGauge.capacity"], 3) << "fields still read beside values";
}

TEST_F(TraceValues, UnknownValuesAndPartsAreRefused) {
    // Four different refusals: an unregistered name, a part of a plain number, a z on a two-part
    // vector, and a part of an enum.
    for (const char* bad : {"TraceGauge.nothing", "TraceGauge.level.x", "TraceGauge.fill.z", "TraceGauge.mode.Full"})
        EXPECT_EQ(Run(bad, 1), "error: --trace: unknown type or field in '" + std::string(bad) + "'");
}

TEST(TraceValueRegistry, ValuesAreNeitherFieldsNorSetByData) {
    // Looks up the class description alone, so no world or gauge object is needed.
    const engine::ClassInfo* gauge = engine::Registry::Find("TraceGauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_NE(gauge->FindValue("level"), nullptr);
    EXPECT_EQ(gauge->FindField("level"), nullptr) << "a run-time value must not be written by data or clones";
}

}  // namespace
