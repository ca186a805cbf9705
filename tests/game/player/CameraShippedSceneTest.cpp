// The gameplay camera as the shipped scene tunes it: the hero runs or jumps one way and the
// view follows it smoothly, never jumping back and forth, and never past the level's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ShippedScene.h"
#include "engine/data/FieldCodec.h"
#include "engine/render/Camera.h"
#include "player/CameraFollow.h"
#include "player/Player.h"

namespace {

using shipped_scene::ShippedScene;

// Play starts 2 s (120 frames) after the scene; the hero stands on the floor soon after.
constexpr int kPlayStarts = 130;
// Per-frame moves smaller than this count as standing still.
constexpr float kStill = 1e-4f;

struct OneWayMove {
    const char* name;
    const char* script;  // from the scene's first frame
    int from, to;        // the frames watched
    int axis;            // 0: x, 1: y
    int allowedTurns;    // direction changes of the camera along the axis
};
std::ostream& operator<<(std::ostream& out, const OneWayMove& c) { return out << c.name; }

class CameraShippedScene : public ShippedScene, public testing::WithParamInterface<OneWayMove> {};

// A focus area smaller than the hero's box makes the camera snap between its two edges every
// frame: about 50 px sideways while running, 100 px up and down while jumping.
TEST_P(CameraShippedScene, FollowsAOneWayMoveWithoutGoingBackAndForth) {
    const OneWayMove& c = GetParam();
    // Level 2: level 1's tutorial stone pauses the run a few steps from the start.
    ASSERT_TRUE(StartLevel(2));
    Script(c.script);
    std::vector<float> along;
    Run(c.to + 1, [&](int frame) {
        if (frame < c.from) return;
        const engine::Vec3 at = CameraFollow::Instance->GetTransform().Position();
        along.push_back(c.axis == 0 ? at.x : at.y);
    });
    int turns = 0, lastSign = 0;
    std::ostringstream path;
    for (size_t i = 1; i < along.size(); ++i) {
        const float step = along[i] - along[i - 1];
        path << step << ' ';
        if (std::abs(step) < kStill) continue;
        const int sign = step > 0 ? 1 : -1;
        if (lastSign != 0 && sign != lastSign) ++turns;
        lastSign = sign;
    }
    EXPECT_LE(turns, c.allowedTurns) << "per-frame camera moves: " << path.str();
    const auto [low, high] = std::minmax_element(along.begin(), along.end());
    EXPECT_GT(*high - *low, 0.5f) << "the camera did not follow at all";
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraShippedScene,
    testing::Values(
        // Running right from the start: the view only ever moves right.
        OneWayMove{"RunRight", "0 down Right\n", kPlayStarts, 240, 0, 0},
        // A jump on the spot: the view rises, then sinks back, once.
        OneWayMove{"JumpUp", "150 down Up\n175 up Up\n", 150, 260, 1, 1}),
    [](const testing::TestParamInfo<OneWayMove>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The view stays inside the level's map all the way to the finish flag.

// The play-through recordings, found from the assets folder whatever folder the tests run in.
const std::filesystem::path kScripts = shipped_scene::kAssets.parent_path() / "tests/data/playthrough";

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The world rectangle of a map as Tiled draws it: the "Level" group's offset plus the grid,
// y flipped so the map's bottom row ends at the offset below zero.
engine::Bounds2D MapExtent(const std::filesystem::path& file) {
    const engine::Json map = engine::Json::parse(ReadFile(file), nullptr, true, true);
    const double tile = map["tilewidth"].get<double>(), rows = map["height"].get<double>();
    double offsetX = 0, offsetY = 0;
    for (const engine::Json& layer : map["layers"])
        if (layer.value("name", "") == "Level") {
            offsetX = layer.value("offsetx", 0.0);
            offsetY = layer.value("offsety", 0.0);
        }
    const double width = map["width"].get<double>() * tile, height = rows * tile;
    return {{static_cast<float>(offsetX / tile), static_cast<float>(-offsetY / tile)},
            {static_cast<float>((offsetX + width) / tile), static_cast<float>((height - offsetY) / tile)}};
}

struct LevelRun {
    int level;
    int frames;  // the play-through's length
};
std::ostream& operator<<(std::ostream& out, const LevelRun& c) { return out << "level " << c.level; }

class CameraLevelEdges : public ShippedScene, public testing::WithParamInterface<LevelRun> {};

TEST_P(CameraLevelEdges, NeverShowPastTheMapOnTheWayToTheFlag) {
    const LevelRun& c = GetParam();
    const std::string name = "Level Map " + std::to_string(c.level) + ".tmj";
    const engine::Bounds2D map = MapExtent(shipped_scene::kAssets / "resources/LevelMap/Final Level" / name);
    const std::string script = ReadFile(kScripts / ("level-" + std::to_string(c.level) + ".txt"));
    ASSERT_FALSE(script.empty());
    ASSERT_TRUE(StartLevel(c.level));
    Script(script);
    float rightmost = -1e9f;
    int outside = 0;
    Run(c.frames, [&](int frame) {
        const CameraFollow* camera = CameraFollow::Instance.Get();
        const engine::Camera* view = engine::Camera::Main();
        ASSERT_TRUE(camera && view);
        const engine::Vec3 at = camera->GetTransform().Position();
        const float halfWidth = view->HalfWidth(), halfHeight = view->orthographicSize;
        rightmost = std::max(rightmost, at.x + halfWidth);
        const bool inside = at.x - halfWidth >= map.min.x - kStill && at.x + halfWidth <= map.max.x + kStill &&
                            at.y - halfHeight >= map.min.y - kStill && at.y + halfHeight <= map.max.y + kStill;
        if (!inside && outside++ == 0)
            ADD_FAILURE() << "frame " << frame << ": the view " << at.x - halfWidth << ".." << at.x + halfWidth << " x "
                          << at.y - halfHeight << ".." << at.y + halfHeight << " leaves the map " << map.min.x << ".."
                          << map.max.x << " x " << map.min.y << ".." << map.max.y;
    });
    EXPECT_EQ(outside, 0) << "frames with the view outside the map";
    EXPECT_GT(rightmost, map.max.x - 1) << "the run never came near the map's right edge";
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraLevelEdges,
                         testing::Values(LevelRun{1, 2580}, LevelRun{2, 4140}, LevelRun{3, 3990}),
                         [](const testing::TestParamInfo<LevelRun>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
