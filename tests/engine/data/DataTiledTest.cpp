// The Tiled importer: a map saved by Tiled itself, the format's variations, and tile geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "DataFixture.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TileGeometry.h"
#include "engine/data/TileLayer.h"

namespace data_test {
namespace {

using engine::Json;
using engine::Object;
using engine::Polygon;
using engine::Vec2;

// The polygons of every PolygonCollider2D (the physics module's class, found by name as the
// importer finds it) on an object.
std::vector<Polygon> PolygonsOf(const Object& o) {
    const engine::ClassInfo* cls = engine::Registry::Find("PolygonCollider2D");
    if (!cls) {
        ADD_FAILURE() << "the physics module is not linked";
        return {};
    }
    // The cast below does no type check, so it holds only while this field is declared as a
    // std::vector<Vec2>.
    const engine::FieldInfo* points = cls->FindField("points");
    std::vector<Polygon> out;
    for (const auto& c : o.Components())
        if (&c->Class() == cls) out.push_back(*static_cast<std::vector<Vec2>*>(points->address(c.get())));
    return out;
}

// Sums the cross products of neighbouring corners and halves the result; the sign gives the
// winding, positive for counter-clockwise. The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 +
// 0 = 2, giving an area of 1. The modulo closes the outline from the last corner back to the
// first.
float Area(const Polygon& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
}

// Requires a strict left turn at each corner, so a clockwise polygon fails, and so does one with
// three corners in a straight line, whose cross product is 0. An empty list passes, which is why
// callers also check the count or the total area.
void ExpectConvexAndSmall(const std::vector<Polygon>& polygons) {
    for (const Polygon& p : polygons) {
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // check.
        ASSERT_GE(p.size(), 3u);
        EXPECT_LE(p.size(), 8u);
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
            EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0) << "not convex and counter-clockwise";
        }
    }
}

// Adds signed areas, so a clockwise polygon would subtract from the total and overlapping polygons
// would count twice. Together with the convexity check, this shows that the pieces cover as much
// as the tiles they came from.
float TotalArea(const std::vector<Polygon>& polygons) {
    float total = 0;
    for (const Polygon& p : polygons) total += Area(p);
    return total;
}

// Returns null when there is no match, so that a test can assert on the result before using it.
Object* Child(const Object& o, const std::string& name) {
    engine::Transform* t = o.GetTransform().Find(name);
    return t ? &t->GetObject() : nullptr;
}

// Binary mode keeps the bytes as they were saved. A file that cannot be opened gives an empty
// string, so the problem shows up later, when the map is loaded.
std::string ReadSource(const std::string& file) {
    std::ifstream in(SourceRoot() / "tests/data/tiled" / file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Names layer 8 and writes the Hero template before a test loads its map. Hero starts with a count
// of 1, so the 12 or 33 that the tests read later can only come from the map's own properties.
struct DataTiled : ResourceFolder {
    DataTiled() {
        world.Layers().SetName(8, "Ground");
        Write("Hero.json", R"({"components": [{"type": "Probe", "fields": {"count": 1}}]})");
    }
};

TEST_F(DataTiled, MapSavedByTiledLoadsWithObjectsFieldsAndGeometry) {
    Write("Maps/level.tmj", ReadSource("level.tmj"));
    Write("Maps/ground.tsj", ReadSource("ground.tsj"));
    const Object* map = engine::LoadTemplate(world, "Maps/level");
    ASSERT_NE(map, nullptr) << Errors();
    // A map can load and still log errors, as several of the variations below do, so a non-null
    // result alone does not prove a clean load.
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(map->GetComponent<Probe>()->label, "level one");

    const Object* ground = Child(*map, "Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->Layer(), 8);
    EXPECT_EQ(ground->Tag(), "Through");
    auto* tiles = ground->GetComponent<engine::TileLayer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->width, 6);
    EXPECT_EQ(tiles->height, 4);
    // Column 5 and row 3 are the last ones in a layer of 6 by 4. The expected value carries the
    // flip flag in the same integer as tile number 1.
    EXPECT_EQ(tiles->TileAt(5, 3), engine::TileLayer::kFlipHorizontal | 1u);
    ASSERT_EQ(tiles->tilesets.size(), 1u);
    EXPECT_EQ(tiles->tilesets[0].image, "Maps/ground.png");
    // Full rows 0 and 1 (from the bottom) as two rectangles, the slope tile as a triangle;
    // the tile marked "solid": false adds nothing.
    std::vector<Polygon> solid = PolygonsOf(*ground);
    ExpectConvexAndSmall(solid);
    EXPECT_EQ(solid.size(), 3u);
    // 9.5 tiles in all: 9 from the two rectangles and 0.5 from the triangle.
    EXPECT_FLOAT_EQ(TotalArea(solid), 6 + 3 + 0.5f);

    const Object* actors = Child(*map, "Actors");
    ASSERT_NE(actors, nullptr);
    const Object* hero = Child(*actors, "Hero");
    const Object* patrol = Child(*actors, "Patrol");
    const Object* zone = Child(*actors, "Zone");
    // Must be fatal, because the lines below dereference all three pointers.
    ASSERT_TRUE(hero && patrol && zone);
    EXPECT_TRUE(hero->IsTemplate());
    EXPECT_EQ(hero->GetTransform().Position(), (engine::Vec3{1.5f, 1.5f, 0}));
    auto* probe = hero->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 12);
    EXPECT_EQ(probe->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    // Compares pointers: the reference has to resolve to the very object built for Patrol in this
    // map, not to one that merely looks like it.
    EXPECT_EQ(probe->other.Get(), patrol);
    EXPECT_EQ(probe->order.count, 4);
    EXPECT_EQ(patrol->GetTransform().Position(), (engine::Vec3{2, 3, 0}));
    // Fatal because GetChild(2) below needs a third child.
    ASSERT_EQ(patrol->GetTransform().ChildCount(), 3);
    EXPECT_EQ(patrol->GetTransform().GetChild(2)->Position(), (engine::Vec3{4, 3.5f, 0}));
    EXPECT_EQ(patrol->GetComponent<Probe>()->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(zone->GetTransform().Position(), (engine::Vec3{5, 3.5f, 0}));
    const Object* sky = Child(*map, "Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->GetComponent<engine::BackgroundImage>()->image, "Maps/sky.png");

    // A level is instantiated like any template.
    Object* level = world.Instantiate(*map);
    EXPECT_EQ(PolygonsOf(*Child(*level, "Ground")).size(), 3u);
    // The copied Hero must refer to the copied Patrol. If instantiating kept the template's
    // reference, this pointer would lead back into the map template and the comparison would fail.
    EXPECT_EQ(Child(*Child(*level, "Actors"), "Hero")->GetComponent<Probe>()->other.Get(),
              Child(*Child(*level, "Actors"), "Patrol"));
}

// A small map in any Tiled format variation: `tileset` goes into "tilesets", `layerExtra` and
// `objectExtra` into the tile layer and the single object.
Json SmallMap(const Json& tileset, const Json& layerExtra, const Json& objectExtra, const Json& version) {
    // One filled cell and one empty cell, so a variation that leaves the data alone has a solid
    // area of 1 tile.
    Json layer = {{"type", "tilelayer"}, {"name", "Solid"}, {"width", 2}, {"height", 1}, {"data", {1, 0}}};
    // update() replaces whole top-level keys and does not merge inside them. An extra "data"
    // therefore replaces the default cells completely, and an extra "properties" on the object
    // drops the default Probe.count, which is why the rows that set properties and still expect 33
    // repeat it.
    layer.update(layerExtra);
    Json object = {{"id", 7}, {"name", "It"}, {"x", 8}, {"y", 8}, {"point", true},
                   {"properties", {{{"name", "Probe.count"}, {"type", "int"}, {"value", 33}}}}};
    object.update(objectExtra);
    return {{"type", "map"}, {"version", version}, {"orientation", "orthogonal"}, {"width", 2}, {"height", 1},
            {"tilewidth", 16}, {"tileheight", 16}, {"infinite", false}, {"tilesets", {tileset}},
            {"layers", {layer, {{"type", "objectgroup"}, {"name", "Things"}, {"objects", {object}}}}}};
}

// Used in two ways: placed directly inside the map, and dumped to Shared/t.tsj to act as an
// external tileset.
const Json kEmbedded = {{"firstgid", 1}, {"name", "t"}, {"tilewidth", 16}, {"tileheight", 16}, {"tilecount", 1},
                        {"columns", 1}, {"image", "t.png"}};

// One row of the table. The four Json values go to SmallMap unchanged; version is Json too because
// the rows give it both as a number (1.2) and as a string ("1.9").
struct Variation {
    const char* name;
    Json tileset, layerExtra, objectExtra, version;
    float area;          // solid area in tiles
    const char* error;   // empty when the map must load cleanly
};

class DataTiledVariations : public DataTiled, public testing::WithParamInterface<Variation> {};

TEST_P(DataTiledVariations, LoadTheSame) {
    const Variation& v = GetParam();
    // The shared tileset and the object template are written for each row, whether it refers to
    // them or not, so that rows differ only in the map itself.
    Write("Shared/t.tsj", kEmbedded.dump());
    // The object template names the type Hero, so a map object that gives only "template" and no
    // type still ends up with a Probe to check.
    Write("Thing.tj", R"({"type": "template", "object": {"type": "Hero", "name": "FromTj", "point": true,
                          "properties": [{"name": "Probe.label", "type": "string", "value": "tj"}]}})");
    Write("Maps/m.tmj", SmallMap(v.tileset, v.layerExtra, v.objectExtra, v.version).dump());
    const Object* map = engine::LoadTemplate(world, "Maps/m");
    // Even the rows that expect an error must give a map: a bad part is reported and the rest is
    // still built.
    ASSERT_NE(map, nullptr) << Errors();
    if (std::string(v.error).empty()) {
        EXPECT_EQ(Errors(), "");
    } else {
        // Exactly one error, so a mistake that is reported twice, or that sets off further errors,
        // fails as well.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << Errors();
        EXPECT_NE(Errors().find(v.error), std::string::npos) << Errors();
    }
    EXPECT_FLOAT_EQ(TotalArea(PolygonsOf(*Child(*map, "Solid"))), v.area);
    const engine::Transform& things = Child(*map, "Things")->GetTransform();
    // value() falls back to an empty string for rows that set no type, such as those using "class"
    // or "template".
    if (v.objectExtra.value("type", "") == "Nobody") {
        EXPECT_EQ(things.ChildCount(), 0);  // skipped, the rest of the map loaded
        return;
    }
    ASSERT_EQ(things.ChildCount(), 1);
    // Hero alone would give 1, so 33 shows that the object's property was applied over the
    // template.
    EXPECT_EQ(things.GetChild(0)->GetObject().GetComponent<Probe>()->count, 33);
}

// Takes base by value, so a shared constant such as kEmbedded stays unchanged for the other rows.
Json With(Json base, const Json& extra) {
    base.update(extra);
    return base;
}

const Json kSlopeTile = {{"id", 0}, {"objectgroup", {{"objects", {{{"x", 0}, {"y", 0}, {"polygon", {{{"x", 0}, {"y", 16}}, {{"x", 16}, {"y", 0}}, {{"x", 16}, {"y", 16}}}}}}}}}};

// The area column tells how far each problem reaches. Compressed data leaves nothing solid (0),
// while a refused tileset path or a missing object template still leaves the filled cell solid
// (1). CollisionOff also expects 0, but with no error. In UnknownField the misspelt property is
// reported and the valid one beside it still applies.
INSTANTIATE_TEST_SUITE_P(
    Table, DataTiledVariations,
    testing::Values(
        Variation{"EmbeddedTilesetOldType", kEmbedded, Json::object(), {{"type", "Hero"}}, 1.2, 1, ""},
        Variation{"ExternalTilesetNewClass", {{"firstgid", 1}, {"source", "../Shared/t.tsj"}}, Json::object(),
                  {{"class", "Hero"}}, "1.9", 1, ""},
        Variation{"Base64Data", kEmbedded, {{"encoding", "base64"}, {"data", "AQAAAAAAAAA="}}, {{"type", "Hero"}}, "1.8", 1, ""},
        Variation{"CompressedDataRefused", kEmbedded, {{"encoding", "base64"}, {"compression", "zlib"}, {"data", "eJw="}},
                  {{"type", "Hero"}}, "1.8", 0, "Solid: data: compressed tile data is not supported"},
        Variation{"FlippedSlope", With(kEmbedded, {{"tiles", {kSlopeTile}}}),
                  {{"data", {1u | 0x40000000u, 1u}}}, {{"type", "Hero"}}, "1.8", 1, ""},
        Variation{"ComponentClassProperty", kEmbedded, Json::object(),
                  {{"type", "Hero"}, {"properties", {{{"name", "Probe"}, {"type", "class"}, {"propertytype", "Probe"},
                                                      {"value", {{"count", 33}}}}}}},
                  "1.8", 1, ""},
        Variation{"ObjectTemplateFile", kEmbedded, Json::object(), {{"template", "../Thing.tj"}}, "1.8", 1, ""},
        Variation{"CollisionOff", kEmbedded, {{"properties", {{{"name", "collision"}, {"type", "bool"}, {"value", false}}}}},
                  {{"type", "Hero"}}, "1.8", 0, ""},
        Variation{"MissingTemplate", kEmbedded, Json::object(), {{"type", "Nobody"}, {"properties", Json::array()}}, "1.8", 1,
                  "Maps/m.tmj: m/Things/It: type: missing template 'Nobody'"},
        Variation{"EscapingTileset", {{"firstgid", 1}, {"source", "../../outside.tsj"}}, Json::object(), {{"type", "Hero"}},
                  "1.8", 1, "refused the path '../../outside.tsj'"},
        Variation{"UnknownField", kEmbedded, Json::object(),
                  {{"type", "Hero"}, {"properties", {{{"name", "Probe.count"}, {"type", "int"}, {"value", 33}},
                                                      {{"name", "Probe.cuont"}, {"type", "int"}, {"value", 1}}}}},
                  "1.8", 1, "Maps/m.tmj: m/Things/It: Probe.cuont: unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each drawing must keep its area and also give the exact number of polygons, so a merge that
// covers the right tiles with more pieces than needed fails too.
TEST(DataTileGeometry, MergesTilesIntoFewConvexPolygonsKeepingTheArea) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // top row first; '#' full, '/' rising slope, '.' empty
        size_t polygons;
    };
    // In SlopeOnColumn the triangle sits on a full tile, and the two join into (0,0), (1,0),
    // (1,2), (0,1), one convex outline with an area of 1.5. Stairs has rows of 1, 2 and 3 tiles,
    // which cannot share a rectangle and so give 3 polygons. In Holes the gap splits the top row
    // in two, and the bottom row makes the third.
    const Case cases[] = {
        {"Block", {"###", "###"}, 1},
        {"LShape", {"#..", "###"}, 2},
        {"SlopeOnColumn", {"/", "#"}, 1},  // the slope's bottom edge matches the column's top
        {"Stairs", {"..#", ".##", "###"}, 3},
        {"Holes", {"#.#", "###"}, 3},
    };
    for (const Case& c : cases) {
        engine::SolidGrid grid;
        grid.height = static_cast<int>(c.rows.size());
        grid.width = static_cast<int>(c.rows[0].size());
        // The only special shape, a triangle covering half a tile. Cells refer to it as 1, because
        // 0 stands for a full tile and -1 for an empty one, so shape numbers in cells run one
        // ahead of the index in shapes.
        grid.shapes.push_back({{{0, 0}, {1, 0}, {1, 1}}});
        float area = 0;
        // The drawings start at the top but the grid starts at the bottom, so the row index is
        // reversed: with a height of 2, y = 0 reads rows[1]. Cells are appended row by row, which
        // fixes their order in the grid.
        for (int y = 0; y < grid.height; ++y)
            for (char ch : c.rows[static_cast<size_t>(grid.height - 1 - y)]) {
                grid.cells.push_back(ch == '#' ? 0 : ch == '/' ? 1 : -1);
                area += ch == '#' ? 1 : ch == '/' ? 0.5f : 0;
            }
        std::vector<Polygon> polygons = engine::BuildSolidGeometry(grid);
        SCOPED_TRACE(c.name);
        ExpectConvexAndSmall(polygons);
        EXPECT_EQ(polygons.size(), c.polygons);
        EXPECT_FLOAT_EQ(TotalArea(polygons), area);
    }
}

// Covers three reasons to rework an outline: a notch that makes it concave, a clockwise winding,
// and more than eight corners.
TEST(DataTileGeometry, ConcaveAndLargeShapesSplitIntoConvexPiecesOfAtMostEight) {
    const Polygon shapes[] = {
        {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.3f}, {0, 1}},  // concave notch
        {{0, 1}, {0, 0}, {1, 0}, {1, 1}},                 // clockwise square
    };
    Polygon circle;
    // Twenty steps of 0.314159 radians make about 6.28318, one full turn, so the points are spread
    // evenly around a circle of radius 1.
    for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * 0.314159f), std::sin(i * 0.314159f)});
    for (const Polygon& shape : {shapes[0], shapes[1], circle}) {
        std::vector<Polygon> pieces = engine::ConvexPieces(shape);
        ExpectConvexAndSmall(pieces);
        // The clockwise square has a signed area of -1 while its pieces must come out
        // counter-clockwise, hence the absolute value on the input side.
        EXPECT_NEAR(TotalArea(pieces), std::fabs(Area(shape)), 1e-4);
    }
    // Three points on one line enclose nothing, so no piece may come back.
    EXPECT_TRUE(engine::ConvexPieces({{0, 0}, {1, 1}, {2, 2}}).empty());
}

}  // namespace
}  // namespace data_test
