// The generated Tiled project: typed members with defaults for every component, and enums.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/TiledTypes.h"

namespace data_test {
namespace {

using engine::Json;

// Exports a project for a table with one named layer and checks the types listed in it. Types are
// found by a linear search that returns a pointer into the project, or null, so the project has to
// outlive the result. The members of Probe are sorted into a map by name and compared as whole
// JSON objects, defaults included; the enum and flag types are then checked by their values.
const Json* TypeNamed(const Json& project, const std::string& name) {
    for (const Json& t : project["propertyTypes"])
        if (t["name"] == name) return &t;
    return nullptr;
}

TEST(DataTiledTypes, EveryComponentIsAClassWithTypedMembersAndDefaults) {
    engine::LayerTable layers;
    // Has to happen before the export, since the name is looked for among the LayerMask values at
    // the end.
    layers.SetName(8, "Ground");
    const Json project = engine::ExportTiledProject(layers);
    const Json* probe = TypeNamed(project, "Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ((*probe)["type"], "class");
    std::map<std::string, Json> members;
    // Keyed by name so that the comparison does not depend on the order in which members are
    // exported.
    for (const Json& m : (*probe)["members"]) members[m["name"]] = m;
    struct Expected {
        const char* name;
        Json member;
    };
    // Fields without a direct Tiled type still need a default: the list of numbers is written as
    // the text "[]" and an object reference as 0. Vec2 spells out x and y, while the nested Order
    // has an empty object as its value.
    const Expected expected[] = {
        {"count", {{"name", "count"}, {"type", "int"}, {"value", 3}}},
        {"speed", {{"name", "speed"}, {"type", "float"}, {"value", 2.5}}},
        {"label", {{"name", "label"}, {"type", "string"}, {"value", "probe"}}},
        {"mood", {{"name", "mood"}, {"type", "string"}, {"propertyType", "Mood"}, {"value", "Calm"}}},
        {"key", {{"name", "key"}, {"type", "string"}, {"propertyType", "KeyCode"}, {"value", "Space"}}},
        {"offset", {{"name", "offset"}, {"type", "class"}, {"propertyType", "Vec2"}, {"value", {{"x", 0}, {"y", 0}}}}},
        {"tint", {{"name", "tint"}, {"type", "color"}, {"value", "#ffffffff"}}},
        {"mask", {{"name", "mask"}, {"type", "string"}, {"propertyType", "LayerMask"}, {"value", ""}}},
        {"other", {{"name", "other"}, {"type", "object"}, {"value", 0}}},
        {"sprite", {{"name", "sprite"}, {"type", "file"}, {"value", ""}}},
        {"numbers", {{"name", "numbers"}, {"type", "string"}, {"value", "[]"}}},
        {"order", {{"name", "order"}, {"type", "class"}, {"propertyType", "Order"}, {"value", Json::object()}}},
    };
    // operator[] adds a null value for a name that was not exported, so a missing member shows up
    // as a failed comparison. Members beyond this table are not noticed.
    for (const Expected& e : expected) EXPECT_EQ(members[e.name], e.member) << e.name;
    const Json* mood = TypeNamed(project, "Mood");
    ASSERT_NE(mood, nullptr);
    // Compares arrays, so the order of the enum's values counts as well as their names.
    EXPECT_EQ((*mood)["values"], (Json{"Calm", "Angry", "Sleepy"}));
    const Json* mask = TypeNamed(project, "LayerMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE((*mask)["valuesAsFlags"].get<bool>());
    EXPECT_NE(std::find((*mask)["values"].begin(), (*mask)["values"].end(), "Ground"), (*mask)["values"].end());
    EXPECT_NE(TypeNamed(project, "Order"), nullptr);
    EXPECT_NE(TypeNamed(project, "TileLayer"), nullptr);
}

}  // namespace
}  // namespace data_test
