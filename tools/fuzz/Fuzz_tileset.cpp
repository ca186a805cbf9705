// Fuzzes Tiled tilesets: any bytes as the external tileset of a small map, imported and run.
#include "FuzzSupport.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TiledMap.h"

// Writes the input to disk as a tileset, then imports a fixed map whose "source" leads to that
// file, so the tileset reader is reached the way a real map reaches it. The file must be written
// before the import.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::WriteResource("Tilesets/Fuzz.tsj", fuzz::Text(data, size));
    // Cells 4 to 6 carry Tiled's flip bits: 2147483652 is the horizontal bit plus tile 4,
    // 1073741829 vertical plus 5, 536870918 diagonal plus 6.
    static const engine::Json map = engine::Json::parse(R"({
        "type": "map", "orientation": "orthogonal", "width": 3, "height": 2, "tilewidth": 72, "tileheight": 72,
        "infinite": false,
        "tilesets": [{"firstgid": 1, "source": "../Tilesets/Fuzz.tsj"}],
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 3, "height": 2, "x": 0, "y": 0,
                    "opacity": 1, "visible": true, "data": [1, 2, 3, 2147483652, 1073741829, 536870918]},
                   {"type": "objectgroup", "name": "Things", "objects": [
                       {"id": 1, "gid": 2, "x": 72, "y": 144, "width": 72, "height": 72}]}]
    })");
    engine::World world;
    if (engine::Object* root = engine::ImportTiledMap(world, map, "Maps/Fuzz.tmj", "Fuzz")) world.Instantiate(*root);
    world.Step(1 / 60.0f);
    return 0;
}
