// A sprite turned half a turn about the vertical axis, as the game turns its characters to face
// left: it is drawn mirrored, not culled as a quad seen from behind, and a child placed in front
// of its parent is drawn in front on the other side.
#include "RenderScene.h"

#include <fstream>

#include "engine/render/SpriteRenderer.h"

namespace {

using render_test::PixelAt;
using render_test::RenderScene;

constexpr Uint32 kRed = 0xFF0000FF, kBlue = 0x0000FFFF;

// 10 x 10 pixels (one unit at the scene's 10 pixels per unit): red on the left, blue on the right.
Uint32 Halves(int x, int) { return x < 5 ? kRed : kBlue; }

class RenderTurnedAbout : public RenderScene {
protected:
    RenderTurnedAbout() {
        render_test::WritePng(Root() / "Art/Halves.png", 10, 10, Halves);
        std::ofstream(Root() / "Art/Halves.sprite.json") << R"({"pixelsPerUnit": 10})";
    }
};

TEST_F(RenderTurnedAbout, ATurnedParentMirrorsItsSpriteAndWhereItsChildIs) {
    struct Case {
        float yaw;
        Uint32 left, right;  // the colours either side of the child's centre on screen
        int childX;          // the child's centre on screen
    };
    // The parent stands at world (0, 0), the screen's centre (80, 45); the child one unit ahead.
    const Case cases[] = {{0, kRed, kBlue, 90}, {180, kBlue, kRed, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        engine::Object* parent = world.CreateObject("Parent");
        parent->GetTransform().SetEulerAngles({0, c.yaw, 0});
        engine::Object* child = world.CreateObject("Child", &parent->GetTransform());
        child->GetTransform().SetLocalPosition({1, 0, 0});
        child->AddComponent<engine::SpriteRenderer>()->sprite = engine::Asset<engine::Sprite>("Art/Halves");
        Frame();
        SDL_Surface* shot = Shot();
        EXPECT_EQ(PixelAt(shot, c.childX - 3, 45), c.left);
        EXPECT_EQ(PixelAt(shot, c.childX + 2, 45), c.right);
        world.Destroy(parent);
        Frame();
    }
}

}  // namespace
