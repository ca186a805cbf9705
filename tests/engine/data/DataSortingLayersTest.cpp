// The project file's sorting layers: listed back to front, "Default" kept, bad entries reported,
// and the shipped project draws "Top" over the default layer.
#include <gtest/gtest.h>

#include <string>

#include "DataFixture.h"
#include "engine/data/Project.h"
#include "engine/render/RenderModule.h"

namespace data_test {
namespace {

// Loads project files with different "sortingLayers" values and asks the render module which index
// each layer name received. A table row gives the raw JSON value, the two expected indexes and the
// expected error, and the test places that value in an otherwise empty project. The last test
// loads the shipped project and compares two of its layers.
struct SortingCase {
    const char* name;
    const char* layers;  // the "sortingLayers" value
    int defaultIndex, topIndex;
    const char* error;  // empty: none
};

class ProjectSortingLayers : public ResourceFolder, public testing::WithParamInterface<SortingCase> {};

TEST_P(ProjectSortingLayers, OrderTheLayersBackToFront) {
    const SortingCase& c = GetParam();
    // The value is pasted in as text, so a row can hold a plain string or a mixed list as easily
    // as a valid one.
    Write("p/scenes.json", std::string(R"({"scenes": [], "sortingLayers": )") + c.layers + "}");
    ASSERT_TRUE(engine::LoadProject(world, root / "p" / "scenes.json"));
    auto& render = world.GetSystem<engine::RenderModule>();
    EXPECT_EQ(render.SortingLayerIndex("Default"), c.defaultIndex);
    EXPECT_EQ(render.SortingLayerIndex("Top"), c.topIndex);
    // The else belongs to this if because the gtest macro expands to a complete if/else of its
    // own.
    if (*c.error) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << Errors();
    else EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Errors();
}

// ["Top"] gains "Default" in front, giving indexes 0 and 1. The skipped 7 uses up no index, so
// "Top" is 1 there, not 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectSortingLayers,
    testing::Values(SortingCase{"BackToFront", R"(["Back", "Default", "Top"])", 1, 2, ""},
                    SortingCase{"DefaultAddedFirst", R"(["Top"])", 0, 1, ""},
                    SortingCase{"BadEntrySkipped", R"(["Default", 7, "Top"])", 0, 1, "sortingLayers: 7 is not a layer name"},
                    // An unknown layer draws with the default one.
                    SortingCase{"NotAList", R"("Top")", 0, 0, "expected the sorting layer names"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataProjectFile, TheShippedProjectDrawsTopOverTheDefaultLayer) {
    engine::World world;
    testing_support::LogCapture log;
    ASSERT_TRUE(engine::LoadProject(world, SourceRoot() / "assets" / "scenes.json"));
    auto& render = world.GetSystem<engine::RenderModule>();
    EXPECT_GT(render.SortingLayerIndex("Top"), render.SortingLayerIndex("Default"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    engine::Resources::SetRoot("assets/resources");
}

}  // namespace
}  // namespace data_test
