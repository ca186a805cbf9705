// The chain a moving platform draws along its path: set up the way a level sets it up (fields
// first, markers under Paths), it runs through every marker from where the platform starts.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/level/PlatformWorld.h"

namespace {

using namespace platform_world;

class PlatformPathLine : public PlatformWorld {};

TEST_F(PlatformPathLine, RunsThroughTheMarkersUnderPathsFromTheStart) {
    PlatformControllerNEW* p = Platform({4, 2}, {});
    p->drawLine = true;
    engine::Object* paths = world.CreateObject("Paths");
    paths->GetTransform().SetParent(&p->GetTransform(), false);
    const Vec3 markers[] = {{0, 0, 0}, {5, 0, 0}, {5, 3, 0}};
    for (const Vec3& at : markers) {
        engine::Object* marker = world.CreateObject("Marker");
        marker->GetTransform().SetParent(&paths->GetTransform(), false);
        marker->GetTransform().SetLocalPosition(at);
    }
    p->Paths = paths;
    Frames(1);

    const auto* line = p->GetObject().GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PositionCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, 4 + markers[i].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(line->GetPosition(i).y, 2 + markers[i].y, 1e-4f) << "point " << i;
    }
}

}  // namespace
