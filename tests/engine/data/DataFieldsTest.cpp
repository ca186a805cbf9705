// Field codecs: every field kind read from a file, written back unchanged, and the errors of
// values of the wrong kind.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/ObjectFile.h"

namespace data_test {
namespace {

using engine::Json;

// Builds an object with a Probe component from JSON fields, then checks the values read, the JSON
// written back and the errors logged. DataFields::Load wraps the fields in a template document and
// builds it in the fixture's world, returning null when no Probe came out; the error table reuses
// that fixture with a parameter. The last two tests cover asset fields, with and without a loader
// for their type.
Probe* ProbeOf(const engine::Object* o) { return o ? o->GetComponent<Probe>() : nullptr; }

struct DataFields : ResourceFolder {
    // Builds a one-object template whose Probe has these fields.
    Probe* Load(const Json& fields) {
        // The extra braces round the component matter: nlohmann turns a list of pairs that start
        // with a string into an object, and the outer pair of braces makes that object the single
        // item of a list. The names "test.json" and "thing" return at the head of the error
        // messages.
        Json document = {{"name", "thing"}, {"components", {{{"type", "Probe"}, {"fields", fields}}}}};
        return ProbeOf(engine::BuildTemplate(world, document, "test.json", "thing"));
    }
};

TEST_F(DataFields, EveryKindReadsAndWritesBackUnchanged) {
    // The layers need their names before the load, because the mask lists layers by name: Ground
    // and Player become bits 8 and 9, 256 + 512 = 768.
    world.Layers().SetName(8, "Ground");
    world.Layers().SetName(9, "Player");
    const Json fields = Json::parse(R"({
        "flag": true, "count": -7, "speed": 0.1, "label": "hello", "mood": "Sleepy",
        "offset": [1.5, -2], "spot": [1, 2, 3], "tint": [2, 0.5, 0, 0.25], "mask": ["Ground", "Player"],
        "key": "LeftControl", "numbers": [1, 2, 3],
        "orders": [{"count": 2, "delay": 0.5, "points": [[0, 1], [2, 3]], "target": null}],
        "order": {"count": 9, "delay": 1.5, "points": [], "target": null},
        "sprite": "Sprites/Hero"
    })");
    Probe* p = Load(fields);
    ASSERT_NE(p, nullptr) << Errors();
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 0.1f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->mood, Mood::Sleepy);
    EXPECT_EQ(p->offset, (engine::Vec2{1.5f, -2}));
    EXPECT_EQ(p->spot, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(p->tint, (engine::Color{2, 0.5f, 0, 0.25f}));  // unclamped
    EXPECT_EQ(p->mask.bits, (1u << 8) | (1u << 9));
    EXPECT_EQ(p->key, engine::KeyCode::LeftControl);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->orders.size(), 1u);
    EXPECT_EQ(p->orders[0].points[1], (engine::Vec2{2, 3}));
    EXPECT_EQ(p->order.count, 9);
    EXPECT_EQ(p->sprite.path, "Sprites/Hero");

    Json written = engine::WriteTemplate(p->GetObject());
    // Equality is strict in two ways. The float nearest 0.1 is not the double 0.1, so speed must
    // be written as the short decimal and not widened, and the field "other", which was not given,
    // must not appear.
    EXPECT_EQ(written["components"][0]["fields"], fields) << written.dump(2);
}

TEST_F(DataFields, AlternativeSpellingsReadTheSameValue) {
    // Missing parts become 0, so {"x": 3} reads as (3, 0) and [1, 2] gets a z of 0. The last two
    // hex digits of the tint are its alpha, 0x80 = 128 of 255. A count of 4.0 is taken because it
    // is whole, while the error table refuses 1.5.
    Probe* p = Load(Json::parse(R"({"mood": 5, "offset": {"x": 3}, "spot": [1, 2], "tint": "#FF000080",
                                    "mask": 768, "count": 4.0, "key": "R"})"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->offset, (engine::Vec2{3, 0}));
    EXPECT_EQ(p->spot, (engine::Vec3{1, 2, 0}));
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->tint.r, 1);
    EXPECT_EQ(p->mask.bits, 768u);
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->key, engine::KeyCode::R);
}

struct BadValue {
    const char* fields;
    const char* error;  // the one error line must contain this
};

class DataFieldErrors : public DataFields, public testing::WithParamInterface<BadValue> {};

TEST_P(DataFieldErrors, OneErrorNamingFileObjectAndFieldAndTheRestLoads) {
    Json fields = Json::parse(GetParam().fields);
    // A valid field goes in beside the bad one to show that one failed value does not stop the
    // others from being read.
    fields["label"] = "still read";
    Probe* p = Load(fields);
    ASSERT_NE(p, nullptr);
    // Exactly one error is required, so a bad value must not set off follow-up messages.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << Errors();
    EXPECT_NE(Errors().find(GetParam().error), std::string::npos) << Errors();
    EXPECT_EQ(p->label, "still read");
}

// The path in a message follows the nesting, with list positions from 0: in [1, "x"] the second
// item is at fault, giving numbers[1]. A vector is reported as a whole, so [0, "y"] is blamed on
// points[0] and not on its second number.
INSTANTIATE_TEST_SUITE_P(
    Table, DataFieldErrors,
    testing::Values(BadValue{R"({"count": "three"})", "test.json: thing: Probe.count: expected a whole number, got the string \"three\""},
                    BadValue{R"({"count": 1.5})", "Probe.count: expected a whole number"},
                    BadValue{R"({"flag": 1})", "Probe.flag: expected true or false, got a number"},
                    BadValue{R"({"mood": "Furious"})", "Probe.mood: \"Furious\" is not a value of Mood (Calm, Angry, Sleepy)"},
                    BadValue{R"({"key": "Spacebar"})", "Probe.key: \"Spacebar\" is not a value of KeyCode"},
                    BadValue{R"({"offset": [1]})", "Probe.offset: expected [x, y]"},
                    BadValue{R"({"tint": "#12"})", "Probe.tint: expected a colour"},
                    BadValue{R"({"mask": ["Nowhere"]})", "Probe.mask: unknown layer \"Nowhere\""},
                    BadValue{R"({"numbers": [1, "x"]})", "Probe.numbers[1]: expected a whole number"},
                    BadValue{R"({"orders": [{"cont": 1}]})", "Probe.orders[0].cont: unknown field of Order"},
                    BadValue{R"({"order": {"points": [[0, "y"]]}})", "Probe.order.points[0]: expected [x, y]"},
                    BadValue{R"({"speeed": 1})", "Probe.speeed: unknown field"},
                    BadValue{R"({"other": {"ref": "nobody"}})", "Probe.other: no object with the id 'nobody' in this file"},
                    BadValue{R"({"other": 5})", "Probe.other: a reference is"},
                    BadValue{R"({"sprite": 5})", "Probe.sprite: expected a resource path"}));

TEST_F(DataFields, MissingAssetIsReportedOnceWhereItIsNamedWhenTheTypeHasALoader) {
    // The loader is registered for the type and not for this test's world, so it is removed again
    // below; the next test relies on Sprite having none.
    engine::AssetLoaders::Set<Sprite>("sprite", [](const std::string& path) {
        return path == "Sprites/Hero" ? std::make_shared<Sprite>(Sprite{path}) : nullptr;
    });
    Probe* good = Load({{"sprite", "Sprites/Hero"}});
    Probe* bad = Load({{"sprite", "Sprites/Nobody"}});
    ASSERT_TRUE(good && bad);
    EXPECT_EQ(good->sprite.Get()->source, "Sprites/Hero");
    EXPECT_EQ(bad->sprite.Get(), nullptr);
    engine::AssetLoaders::Remove(typeid(Sprite));
    // The count is taken after Get was called on the missing sprite, so the load and the later
    // access together may log only one error.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << Errors();
    EXPECT_NE(Errors().find("test.json: thing: Probe.sprite: missing asset 'Sprites/Nobody'"), std::string::npos);
}

TEST_F(DataFields, AssetWithoutLoaderYieldsNoneWithOneError) {
    Probe* p = Load({{"sprite", "Sprites/Hero"}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sprite.Get(), nullptr);
    // The second call shows that a failed lookup is not reported again: two calls, one error.
    EXPECT_EQ(p->sprite.Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << Errors();
}

}  // namespace
}  // namespace data_test
