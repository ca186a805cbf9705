// Fuzzes the Tiled importer: any bytes as a map, imported and instantiated.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TiledMap.h"

// Parses the input as a map, imports it into a fresh World, places an instance and runs one step.
// Bytes that are not JSON end the run early.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Being static, this silences the log once for the whole process.
    static const bool quiet = (engine::Log::SetSink([](const engine::LogEntry&) {}), true);
    (void)quiet;
    engine::World world;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto map = engine::ParseJson(text, "fuzz.tmj");
    if (!map) return 0;
    if (engine::Object* root = engine::ImportTiledMap(world, *map, "Maps/fuzz.tmj", "Fuzz")) world.Instantiate(*root);
    world.Step(1 / 60.0f);
    return 0;
}
