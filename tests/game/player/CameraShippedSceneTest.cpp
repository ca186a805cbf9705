// The gameplay camera as the shipped scene tunes it: the hero runs or jumps one way and the
// view follows it smoothly, never jumping back and forth, and never past the level's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../content/ShippedScene.h"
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
    ASSERT_TRUE(StartLevel(1));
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

}  // namespace
