// The generated Tiled project: every component class, with or without fields, and commands.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/TiledTypes.h"

namespace data_test {
namespace {

using engine::Json;

// Compares the project that ExportTiledProject generates with the class registry and with the
// exact JSON expected for one command. The first test gathers the names of the exported class
// types into a set, then walks the registry and looks each creatable class up in it. The second
// passes an empty layer table plus one command and compares the whole object, so an added, dropped
// or renamed key fails it.
TEST(DataTiledProject, ListsEveryComponentClassEvenWithoutFields) {
    const Json project = engine::ExportTiledProject(engine::LayerTable{});
    std::set<std::string> classes;
    for (const Json& t : project["propertyTypes"])
        if (t["type"] == "class") classes.insert(t["name"].get<std::string>());
    size_t withoutFields = 0;
    for (const engine::ClassInfo* cls : engine::Registry::All()) {
        // A class with no create function is passed over, so the export is not required to list
        // it.
        if (!cls->create) continue;
        size_t fields = 0;
        cls->ForEachField([&](const engine::FieldInfo&) { ++fields; });
        withoutFields += fields == 0;
        EXPECT_TRUE(classes.contains(cls->name)) << cls->name << " is missing";
    }
    EXPECT_GT(withoutFields, 0u) << "no component without fields was tried";
}

TEST(DataTiledProject, WritesItsCommandsAsTiledReadsThem) {
    const engine::TiledCommand play{"Play", "/opt/game", "--map %mapfile", "/opt", "F6"};
    const Json project = engine::ExportTiledProject(engine::LayerTable{}, {play});
    ASSERT_EQ(project["commands"].size(), 1u);
    EXPECT_EQ(project["commands"][0], (Json{{"name", "Play"}, {"command", "/opt/game"}, {"arguments", "--map %mapfile"},
                                            {"workingDirectory", "/opt"}, {"shortcut", "F6"}, {"enabled", true},
                                            {"saveBeforeExecute", true}, {"showOutput", true}}));
}

}  // namespace
}  // namespace data_test
