// Scene files and the project file: build list, resources root, layers and scene loading.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/Project.h"

namespace data_test {
namespace {

// Writes a small project below the temporary root and takes it through project loading, scene
// loading, scene building and scene writing. The fixture only creates files, so a test that needs
// the build list, resources root or layer names calls LoadProject first, while BuildScene works
// straight from a parsed document. Each load of the fixture project logs one error for
// "../Escape", which the error count in the round-trip test includes. The shipped project is
// loaded into a world of its own.
struct DataScenes : ResourceFolder {
    // Project files live next to the resources folder: root/project/{scenes.json,scenes/,res/}.
    std::filesystem::path project;
    DataScenes() {
        project = root / "project";
        // MainMenu is listed but gets no scene file, which the missing-file test depends on.
        Write("project/scenes.json", R"({"resources": "res", "scenes": ["MainMenu", "Playing", "../Escape"],
                                         "layers": {"8": "Ground"}})");
        Write("project/res/Bar.json", R"({"components": [{"type": "Probe", "fields": {"count": 5}}]})");
        // The "Bar" instance resolves against project/res, so this scene needs the resources root
        // that LoadProject sets.
        Write("project/scenes/Playing.json", R"({"objects": [
            {"name": "Player", "id": "player", "layer": "Ground",
             "components": [{"type": "Probe", "fields": {"count": 8, "peer": {"ref": "enemy"}}}]},
            {"name": "Enemy", "id": "enemy", "components": [{"type": "Probe"}]},
            {"template": "Bar", "name": "Hidden", "active": false}
        ]})");
    }
};

TEST_F(DataScenes, ProjectFileSetsBuildListRootAndLayersAndLoadsSceneFiles) {
    ASSERT_TRUE(engine::LoadProject(world, project / "scenes.json"));
    EXPECT_EQ(world.Scenes().BuildList(), (std::vector<std::string>{"MainMenu", "Playing"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"../Escape\" is not a plain scene name"));
    EXPECT_EQ(engine::Resources::Root(), project / "res");
    EXPECT_EQ(world.Layers().NameToLayer("Ground"), 8);

    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    engine::Object* player = world.Find("Player");
    ASSERT_NE(player, nullptr) << Errors();
    EXPECT_EQ(player->Layer(), 8);
    auto* probe = player->GetComponent<Probe>();
    // Awake ran once the whole scene had its fields, references included.
    EXPECT_EQ(probe->countAtAwake, 8);
    EXPECT_TRUE(probe->peerAtAwake);
    // The file names its target by the id "enemy", and that object stands later in the list, so
    // the reference can only be resolved once both objects exist.
    EXPECT_EQ(probe->peer.Get(), world.Find("Enemy")->GetComponent<Probe>());
    EXPECT_EQ(world.Find("Hidden"), nullptr);  // inactive instance
    // The count includes the inactive "Hidden", which Find passes over.
    EXPECT_EQ(world.AllObjects().size(), 3u);
}

TEST_F(DataScenes, MissingSceneFileIsAnErrorAndLeavesAnEmptyScene) {
    ASSERT_TRUE(engine::LoadProject(world, project / "scenes.json"));
    world.Scenes().LoadNow("MainMenu");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MainMenu.json is missing"));
    EXPECT_TRUE(world.AllObjects().empty());
}

// Probe copies its count in Awake, so 9 instead of the default 3 shows that the fields were set
// before the object woke.
TEST_F(DataScenes, SceneObjectsBuiltOutsideASceneLoadWakeOnlyWithTheirFields) {
    auto document = engine::ParseJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 9}}]}]})", "x.json");
    ASSERT_TRUE(document);
    auto roots = engine::BuildScene(world, *document, "x.json");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(roots[0]->ActiveInHierarchy());
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->countAtAwake, 9);
}

TEST_F(DataScenes, SceneRoundTripsThroughTheWriter) {
    ASSERT_TRUE(engine::LoadProject(world, project / "scenes.json"));
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    std::vector<const engine::Object*> roots;
    for (engine::Object* o : world.AllObjects())
        if (!o->GetTransform().Parent()) roots.push_back(o);
    engine::Json written = engine::WriteScene(roots);
    // The id "enemy" from the source file is not kept: the written reference and the written id
    // both use the object's name, "Enemy".
    EXPECT_EQ(written["objects"][0]["components"][0]["fields"]["peer"], (engine::Json{{"ref", "Enemy"}}));
    EXPECT_EQ(written["objects"][1]["id"], "Enemy");
    engine::World other;
    // This second world has not loaded the project, so layer 8 gets its name here, before the
    // scene is built.
    other.Layers().SetName(8, "Ground");
    auto rebuilt = engine::BuildScene(other, written, "written.json");
    std::vector<const engine::Object*> rebuiltRoots(rebuilt.begin(), rebuilt.end());
    // Writing the rebuilt scene again compares both whole trees as JSON, without walking them by
    // hand.
    EXPECT_EQ(engine::WriteScene(rebuiltRoots), written);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << Errors();  // only the refused scene name
}

TEST(DataProjectFile, TheShippedProjectListsTheSplashMenuGameplayAndStoryScenes) {
    engine::World world;
    testing_support::LogCapture log;
    const std::filesystem::path assets = SourceRoot() / "assets";
    ASSERT_TRUE(engine::LoadProject(world, assets / "scenes.json"));
    EXPECT_EQ(world.Scenes().BuildList(),
              (std::vector<std::string>{"Splash", "MainMenu", "Playing", "story end game", "story1"}));
    EXPECT_TRUE(world.Scenes().LoadNow("Playing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // LoadProject changed the resources root, and no ResourceFolder destructor runs for this test
    // to put it back.
    engine::Resources::SetRoot("assets/resources");
}

}  // namespace
}  // namespace data_test
