// Fuzzes the project file: any bytes as scenes.json (resources folder, layer names, build list).
#include "FuzzSupport.h"
#include "engine/World.h"
#include "engine/data/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::WriteResource("scenes.json", fuzz::Text(data, size));
    engine::World world;
    engine::LoadProject(world, fuzz::Scratch() / "scenes.json");
    return 0;
}
