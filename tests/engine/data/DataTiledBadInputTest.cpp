// Damaged Tiled maps: sizes and depths that cannot work are refused, wrong data is reported
// with the file and the object, and the rest of the map still loads.
#include <gtest/gtest.h>

#include <functional>

#include "DataFixture.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TileLayer.h"

namespace data_test {
namespace {

using engine::Json;
using engine::LogLevel;
using engine::Object;

// A 2 x 1 map: one solid tile, a tileset of one tile, and one object of class "Hero".
Json GoodMap() {
    // Starts from one valid Tiled map, damages one part of it, and checks what the loader reports
    // and what it still builds. Changed turns an edit of GoodMap into a function yielding the
    // damaged text, and the table pairs such functions with a log level, a message and whether a
    // map results. The parameterised test saves the text as Maps/m.tmj and loads it as the
    // template "Maps/m". A closing test looks at the values that survive. Edits reach layers by
    // position, so the tile layer must stay first and the object group second.
    Json tileset = {{"firstgid", 1}, {"name", "t"}, {"tilewidth", 16}, {"tileheight", 16},
                    {"tilecount", 1}, {"columns", 1}, {"image", "t.png"}};
    // The class names the template Hero.json, and the property sets count on its Probe to 33. The
    // template alone gives 3, so the two numbers tell whether the property was applied.
    Json object = {{"id", 1}, {"name", "It"}, {"type", "Hero"}, {"x", 8}, {"y", 8}, {"point", true},
                   {"properties", {{{"name", "Probe.count"}, {"type", "int"}, {"value", 33}}}}};
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"width", 2}, {"height", 1}, {"tilewidth", 16},
            {"tileheight", 16}, {"infinite", false}, {"tilesets", {tileset}},
            {"layers", {{{"type", "tilelayer"}, {"name", "Solid"}, {"width", 2}, {"height", 1}, {"data", {1, 0}}},
                        {{"type", "objectgroup"}, {"name", "Things"}, {"objects", {object}}}}}};
}

// Returns a reference into the caller's document, so an edit made through it is part of the text
// dumped afterwards.
Json& Layer(Json& map) { return map["layers"][0]; }
Json& TheObject(Json& map) { return map["layers"][1]["objects"][0]; }
Json& TheTileset(Json& map) { return map["tilesets"][0]; }

// The good map behind groups nested `depth` deep, written as text: building the document in
// code would take as deep a stack.
std::string NestedGroups(int depth) {
    Json map = GoodMap();
    std::string layers = map["layers"].dump();
    // The layers are spliced in by hand below; left in the map, the key would appear twice in the
    // text.
    map.erase("layers");
    std::string groups;
    // Each pass opens a group and its list, and the next loop closes as many, so the innermost
    // group is empty and the good layers follow the outermost one.
    for (int i = 0; i < depth; ++i) groups += R"({"type": "group", "name": "g", "layers": [)";
    for (int i = 0; i < depth; ++i) groups += "]}";
    // substr(1) drops the opening bracket of the layer list and the opening brace of the map,
    // while their closing ones stay and end the text. The result is one list, the groups and then
    // the good layers, followed by the map's other keys.
    return "{\"layers\": [" + groups + "," + layers.substr(1) + "," + map.dump().substr(1);
}

struct BadInput {
    const char* name;
    // A function rather than a string, so a text such as the one with 20000 groups is built when
    // its test runs and not when the table is set up.
    std::function<std::string()> text;  // the map file
    LogLevel level;
    const char* message;  // a line of that level contains it
    bool loads;           // the map is still built, with its object layer unless the layers are refused
};

// The returned function holds its own copy of the edit and applies it to a new GoodMap on every
// call, so no row sees another row's damage.
std::function<std::string()> Changed(std::function<void(Json&)> change) {
    return [change] {
        Json map = GoodMap();
        change(map);
        return map.dump();
    };
}

struct DataTiledDamage : ResourceFolder {
    DataTiledDamage() { Write("Hero.json", R"({"components": [{"type": "Probe"}]})"); }
};

class DataTiledBadInput : public DataTiledDamage, public testing::WithParamInterface<BadInput> {};

TEST_P(DataTiledBadInput, IsReportedWithTheFileAndTheRestLoads) {
    const BadInput& c = GetParam();
    Write("Maps/m.tmj", c.text());
    const Object* map = engine::LoadTemplate(world, "Maps/m");
    bool found = false;
    std::string lines;
    for (const auto& e : log.entries) {
        lines += e.message + "\n";
        // A match needs the level, the text and the file prefix in the same line; the right
        // message without the file name does not count.
        found = found || (e.level == c.level && e.message.find(c.message) != std::string::npos && e.message.starts_with("Maps/m.tmj: "));
    }
    EXPECT_TRUE(found) << "expected a line with '" << c.message << "', got:\n" << lines;
    ASSERT_EQ(map != nullptr, c.loads) << lines;
    // Converting to std::string compares the characters; two const char pointers would be compared
    // by address. The excepted row replaces the whole layer list, so it has no "Things" to find.
    if (map && std::string(c.name) != "LayersNotAList") {
        EXPECT_NE(map->GetTransform().Find("Things"), nullptr) << lines;
    }
}

// The first row claims 100000 x 100000, ten billion tiles, with two data entries behind it. The
// tileset starts at id 1 and holds one tile, so id 7 in {1, 7} belongs to no tileset; as the
// second entry of a map two tiles wide it lies at column 1, row 0. Rows marked false damage the
// map's own sizes, which leaves nothing to build, while damage to a layer, tileset or object costs
// just that part.
const BadInput kCases[] = {
    // Sizes and depths that cannot work.
    {"LayerSizeFarBeyondItsData", Changed([](Json& m) { Layer(m)["width"] = 100000, Layer(m)["height"] = 100000; }),
     LogLevel::Error, "Solid: data: the layer's width and height must be whole numbers", true},
    {"TileHeightOverflowingPixels", Changed([](Json& m) { m["tileheight"] = 200000000; }), LogLevel::Error,
     "the tile width and height must be whole numbers of pixels from 1 to 16384", false},
    {"MapWiderThanTheCap", Changed([](Json& m) { m["width"] = 4000000000.0; }), LogLevel::Error,
     "the map's width and height must be whole numbers", false},
    {"GroupsNestedTwentyThousandDeep", [] { return NestedGroups(20000); }, LogLevel::Error, "groups nest deeper than 64 levels",
     true},
    // Wrong data.
    {"LayersNotAList", Changed([](Json& m) { m["layers"] = 5; }), LogLevel::Error, "m: layers: expected a list of layers", true},
    {"ObjectsNotAList", Changed([](Json& m) { m["layers"][1]["objects"] = "none"; }), LogLevel::Error,
     "m/Things: objects: expected a list of objects", true},
    {"TileDataAsStrings", Changed([](Json& m) { Layer(m)["data"] = {"1", 0}; }), LogLevel::Warning,
     "Solid: data: 1 entries are not tile ids (the first: entry 0, \"1\")", true},
    {"NegativeTileId", Changed([](Json& m) { Layer(m)["data"] = {-1, 0}; }), LogLevel::Warning,
     "Solid: data: 1 entries are not tile ids", true},
    {"TileIdBeyondTheTileset", Changed([](Json& m) { Layer(m)["data"] = {1, 7}; }), LogLevel::Warning,
     "Solid: data: 1 tiles use ids that no tileset holds (the first: id 7 at column 1, row 0)", true},
    {"NegativeLayerSize", Changed([](Json& m) { Layer(m)["width"] = -2; }), LogLevel::Error,
     "Solid: data: the layer's width and height must be whole numbers", true},
    {"ObjectAtTheEdgeOfDoubles", Changed([](Json& m) { TheObject(m)["x"] = 1e308; }), LogLevel::Error,
     "m/Things/It: x: the object lies at (1e+308, 8), too far outside the map", true},
    {"ObjectCoordinateAsText", Changed([](Json& m) { TheObject(m)["y"] = "8"; }), LogLevel::Error,
     "m/Things/It: y: expected a number, got \"8\"", true},
    {"NegativeObjectSize", Changed([](Json& m) { TheObject(m).erase("point"), TheObject(m)["width"] = -16; }), LogLevel::Error,
     "m/Things/It: width: a size cannot be negative", true},
    {"TilesetColumnsAsText", Changed([](Json& m) { TheTileset(m)["columns"] = "1"; }), LogLevel::Error,
     "tileset 't': columns must be a whole number from 0 to 100000, got \"1\"; the tileset is skipped", true},
    {"TilesetNegativeTileCount", Changed([](Json& m) { TheTileset(m)["tilecount"] = -5; }), LogLevel::Error,
     "tileset 't': tilecount must be a whole number from 0", true},
    {"IntPropertyHoldingText", Changed([](Json& m) { TheObject(m)["properties"][0]["value"] = "12"; }), LogLevel::Error,
     "m/Things/It: Probe.count: the property is declared 'int' but holds \"12\"; it is ignored", true},
    {"DuplicateKey",
     [] {
         // The second key is added to the text because a Json object holds one value per key. The
         // object's "x":8 is the sole match in the good map and becomes "x":8,"x":80.
         std::string text = GoodMap().dump();
         const std::string x = "\"x\":8";
         return text.replace(text.find(x), x.size(), x + ",\"x\":80");
     },
     LogLevel::Warning, "the key \"x\" appears twice in layers/1/objects/0; the last value is used", true},
    {"ObjectWithoutClass", Changed([](Json& m) { TheObject(m).erase("type"); }), LogLevel::Warning,
     "m/Things/It: the object has no class (Type), so it places nothing", true},
    {"ObjectWithUnknownClass", Changed([](Json& m) { TheObject(m)["type"] = "Enemies/Nobody"; }), LogLevel::Error,
     "m/Things/It: type: missing template 'Enemies/Nobody'", true},
};

INSTANTIATE_TEST_SUITE_P(Table, DataTiledBadInput, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The damage leaves what it spared intact: a refused tileset keeps its tiles' collision, a
// dropped property keeps the template's value, an unknown tile draws and collides as nothing.
TEST_F(DataTiledDamage, WhatItSparesKeepsItsValues) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::vector<std::uint32_t> tiles;
        int count;
    };
    // Tile 1 stays in the layer even when its tileset is refused, and the unknown id 9 turns into
    // 0, the empty tile. The mistyped property leaves count at 3, Probe's own default, since
    // Hero.json sets no fields.
    const Case cases[] = {
        {"refused tileset", [](Json& m) { TheTileset(m)["columns"] = "1"; }, {1, 0}, 33},
        {"unknown tile", [](Json& m) { Layer(m)["data"] = {1, 9}; }, {1, 0}, 33},
        {"mistyped property", [](Json& m) { TheObject(m)["properties"][0]["value"] = "12"; }, {1, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json map = GoodMap();
        c.change(map);
        // Each case has its own file, because a template already loaded from a path would come
        // back from the cache.
        const std::string file = std::string("Maps/") + c.name + ".tmj";
        Write(file, map.dump());
        // LoadTemplate takes the path without its extension, so the four characters of ".tmj" are
        // cut off.
        const Object* root = engine::LoadTemplate(world, file.substr(0, file.size() - 4));
        ASSERT_NE(root, nullptr);
        const auto* tiles = root->GetTransform().Find("Solid")->GetObject().GetComponent<engine::TileLayer>();
        EXPECT_EQ(tiles->tiles, c.tiles);
        const engine::Transform* it = root->GetTransform().Find("Things")->Find("It");
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->GetObject().GetComponent<Probe>()->count, c.count);
    }
}

}  // namespace
}  // namespace data_test
