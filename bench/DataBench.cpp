// Benchmarks of the data files: importing a level-sized Tiled map, instancing a cached template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TiledMap.h"

namespace {

using engine::Json;

// The map and template JSON set only health and target on this class, so speed and offset keep
// their defaults.
class BenchPart : public engine::Behaviour {
public:
    int health = 3;
    float speed = 1;
    engine::Vec2 offset;
    engine::Ref<engine::Object> target;
};

// The JSON below refers to this class and its fields as text. Renaming BenchPart, health or target
// means changing the strings in BenchFolder and LevelMap too.
ENGINE_CLASS(BenchPart, engine::Behaviour) {
    FIELD(health);
    FIELD(speed);
    FIELD(offset);
    FIELD(target);
}

// A resources folder with a 30-object enemy template, removed at exit.
struct BenchFolder {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "dartfall-data-bench";
    BenchFolder() {
        std::filesystem::create_directories(root);
        Json children = Json::array();
        // 29 children and the root make the 30 objects. Child 5 gets position x = 5 and health 5,
        // and its target points back to the top object through the id "root".
        for (int i = 0; i < 29; ++i)
            children.push_back({{"name", "Part " + std::to_string(i)}, {"transform", {{"position", {i, 0}}}},
                                {"components", {{{"type", "BenchPart"}, {"fields", {{"health", i}, {"target", {{"ref", "root"}}}}}}}}});
        Json enemy = {{"id", "root"}, {"components", {{{"type", "BenchPart"}}}}, {"children", children}};
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a template is loaded from it.
        std::ofstream(root / "Enemy.json") << enemy.dump();
        engine::Resources::SetRoot(root);
    }
    ~BenchFolder() {
        // The error_code overload reports failure instead of throwing, since an exception leaving
        // a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// A 300 x 40 map: ground, platforms and a slope tileset, and 400 enemies with overrides.
Json LevelMap() {
    constexpr int w = 300, h = 40;
    Json data = Json::array();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows count downwards, so the ground is the bottom four, 36 to 39. Platforms lie on
            // rows 0, 8, 16, 24 and 32, eight tiles out of every twenty, and slopes on row 35 at
            // every thirtieth column.
            bool ground = y >= h - 4;
            bool platform = y % 8 == 0 && x % 20 < 8;
            bool slope = y == h - 5 && x % 30 == 0;
            data.push_back(slope ? 2 : ground || platform ? 1 : 0);
        }
    // Tile id 1 plus the tileset's firstgid of 1 gives the 2 written into the data for slopes. The
    // polygon is the lower right half of a 16 x 16 tile.
    Json slopeTile = {{"id", 1}, {"objectgroup", {{"objects", {{{"x", 0}, {"y", 0}, {"polygon", {{{"x", 0}, {"y", 16}}, {{"x", 16}, {"y", 0}}, {{"x", 16}, {"y", 16}}}}}}}}}};
    Json objects = Json::array();
    // Enemies stand one tile apart and wrap after 300: number 299 is at x 4784, y 100, and number
    // 300 at x 0, y 132. Every target names object id 1, the first enemy.
    for (int i = 0; i < 400; ++i)
        objects.push_back({{"id", i + 1}, {"name", "Enemy"}, {"type", "Enemy"}, {"x", (i % 300) * 16}, {"y", 100 + i / 300 * 32}, {"point", true},
                           {"properties", {{{"name", "BenchPart.health"}, {"type", "int"}, {"value", i}},
                                           {{"name", "BenchPart.target"}, {"type", "object"}, {"value", 1}}}}});
    return {{"type", "map"}, {"version", "1.8"}, {"orientation", "orthogonal"}, {"width", w}, {"height", h},
            {"tilewidth", 16}, {"tileheight", 16}, {"infinite", false},
            {"tilesets", {{{"firstgid", 1}, {"tilewidth", 16}, {"tileheight", 16}, {"tilecount", 2}, {"columns", 2},
                           {"image", "tiles.png"}, {"tiles", {slopeTile}}}}},
            {"layers", {{{"type", "tilelayer"}, {"name", "Ground"}, {"width", w}, {"height", h}, {"data", data}},
                        {{"type", "objectgroup"}, {"name", "Enemies"}, {"objects", objects}}}}};
}

void BM_ImportTiledMap(benchmark::State& state) {
    BenchFolder folder;
    const std::string text = LevelMap().dump();
    std::ofstream(folder.root / "Level.tmj") << text;
    for (auto _ : state) {
        // Each iteration gets a fresh world, so imported maps don't pile up, and its template is
        // loaded outside the timing.
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::LoadTemplate(*world, "Enemy");  // templates cached as in a running game
        state.ResumeTiming();
        auto map = engine::ParseJson(text, "Level.tmj");
        benchmark::DoNotOptimize(engine::ImportTiledMap(*world, *map, "Level.tmj", "Level"));
        state.PauseTiming();
        world.reset();
        // Only the world's teardown is left out. The parsed document goes out of scope after this
        // line, so freeing it is timed.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportTiledMap)->Unit(benchmark::kMillisecond);

void BM_InstantiateCachedTemplate(benchmark::State& state) {
    BenchFolder folder;
    engine::World world;
    const engine::Object* enemy = engine::LoadTemplate(world, "Enemy");
    std::vector<engine::Object*> made;
    for (auto _ : state) {
        // The repeated LoadTemplate call is deliberately inside the timing. The load before the
        // loop has already paid for reading the file.
        made.push_back(world.Instantiate(*engine::LoadTemplate(world, "Enemy")));
        // Cleaning up in batches of 256 bounds the world's size without pausing the timer on every
        // iteration.
        if (made.size() == 256) {
            state.PauseTiming();
            for (engine::Object* o : made) world.Destroy(o);
            world.Step(0);
            made.clear();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(enemy);
}
BENCHMARK(BM_InstantiateCachedTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
