// Fuzzes the template and scene loader: any bytes, parsed and built, then written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"

// Runs one parsed document down two paths in the same World: first as a template that is built,
// written back and instantiated, then as a scene that is built and written back. A single step
// follows, so whatever both paths left in the World is updated together.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser swaps in a silent log sink on the first input only; the comma
    // expression yields the bool.
    static const bool quiet = (engine::Log::SetSink([](const engine::LogEntry&) {}), true);
    (void)quiet;
    engine::World world;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = engine::ParseJson(text, "fuzz.json");
    if (!document) return 0;
    if (engine::Object* root = engine::BuildTemplate(world, *document, "fuzz.json", "Fuzz")) {
        engine::WriteTemplate(*root);
        world.Instantiate(*root);
    }
    std::vector<const engine::Object*> roots;
    for (engine::Object* o : engine::BuildScene(world, *document, "fuzz.json")) roots.push_back(o);
    engine::WriteScene(roots);
    world.Step(1 / 60.0f);
    return 0;
}
