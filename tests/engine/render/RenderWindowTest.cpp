// The window headless: screenshots from the command line, window events, resolution requests.
#include "RenderScene.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "harness/FrameLoop.h"
#include "harness/LaunchOptions.h"

namespace {

using render_test::RenderScene;

// Drives a headless window from outside and checks what comes out: a saved picture, pause calls,
// the quit flag, the screen size and single pixels. The screenshot test builds its own world and
// runs the harness's frame loop, while the others use the shared 160 x 90 scene. There, an event
// or a request is queued first and a frame is run before its effect is read. Screen size and quit
// state are read through engine::Device, which is static and is reset around the tests.
TEST(RenderScreenshot, CommandLineSavesTheLastFrameOfAHeadlessRun) {
    engine::Device::Reset();
    const auto file = std::filesystem::path(testing::TempDir()) / "render-shot.png";
    // A picture left by an earlier run would otherwise pass for this one's.
    std::filesystem::remove(file);
    std::string error;
    auto launch = harness::ParseLaunchOptions({"--headless", "--frames", "3", "--screenshot", file.string()}, error);
    ASSERT_TRUE(launch) << error;
    {
        engine::World world;
        engine::Window window(world, harness::WindowOptionsFor(*launch));
        world.CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = {1, 0, 0, 1};
        harness::RunFrameLoop(world, *launch);
    }
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr) << "no screenshot at " << file;
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    // PixelAt reads four bytes per pixel in the order R, G, B, A, and a loaded PNG may have
    // another layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(render_test::PixelAt(rgba, 640, 360), 0xFF0000FFu) << "the camera's background";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    engine::Device::Reset();
}

class RenderWindowEvents : public RenderScene {
protected:
    struct PauseRecorder : engine::Behaviour {
        std::vector<bool> calls;
        void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    };
    // Queues the event and runs one frame, so its effects can be checked as soon as this returns.
    // The event is zeroed first, leaving the fields not set here at 0.
    void Send(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        world.GetSystem<engine::InputSystem>().QueueEvent(e);
        Frame();
    }
};

// Four events must lead to just two calls, true and then false. The recorded list doesn't tell
// which of the last two events ended the pause, only that it ended once.
TEST_F(RenderWindowEvents, FocusAndMinimisePauseOnceAndResume) {
    auto* recorder = world.CreateObject("Listener")->AddComponent<PauseRecorder>();
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    Send(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
    Send(SDL_WINDOWEVENT_RESTORED);
    Send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}

TEST_F(RenderWindowEvents, ClosingRequestsQuit) {
    EXPECT_FALSE(engine::Device::QuitRequested());
    Send(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(engine::Device::QuitRequested());
}

// A width of 320 allows a height of 320 * 9 / 16 = 180, leaving bars of (200 - 180) / 2 = 10. Row
// 5 is therefore in the top bar and row 100 in the picture. Window y 100 maps to screen y 100 - 10
// = 90.
TEST_F(RenderWindowEvents, ResolutionRequestResizesTheTargetAndTheScreen) {
    Frame();
    EXPECT_EQ(engine::Device::ScreenWidth(), kWidth);
    engine::Device::SetResolution(320, 200, true);
    Frame();
    EXPECT_EQ(engine::Device::ScreenWidth(), 320);
    EXPECT_EQ(engine::Device::ScreenHeight(), 180);  // letterboxed inside 320 x 200
    EXPECT_EQ(Module().GetViewport(), (engine::Viewport{0, 10, 320, 180}));
    SDL_Surface* shot = Shot();
    EXPECT_EQ(render_test::PixelAt(shot, 160, 5), 0x000000FFu) << "black bar";
    EXPECT_EQ(render_test::PixelAt(shot, 160, 100), 0x1A1A1AFFu) << "the camera's background";
    const engine::Vec2 mapped = GetWindow().WindowToScreen({160, 100});
    EXPECT_EQ(mapped, engine::Vec2(160, 90));
}

}  // namespace

namespace {

using RenderDebugView = render_test::RenderScene;

TEST_F(RenderDebugView, ColliderOutlinesShowOnlyWhenToggledOn) {
    auto* box = world.CreateObject("Crate")->AddComponent<engine::BoxCollider2D>();
    box->size = {4, 4};  // 40 x 40 pixels around the centre
    // Runs a frame on each call, so a toggle made just before is already drawn. Pixels are
    // 0xRRGGBBAA: the shift by 16 gives green and by 24 red. The dark grey background fails the
    // green test.
    auto greenAtEdge = [&] {
        Frame();
        const Uint32 p = render_test::PixelAt(Shot(), 80 - 20, 45);  // left edge of the box
        return ((p >> 16) & 0xFF) > 200 && ((p >> 24) & 0xFF) < 100;
    };
    EXPECT_FALSE(greenAtEdge()) << "off by default";
    world.GetSystem<engine::Physics2D>().SetDebugView(true);
    EXPECT_TRUE(greenAtEdge());
}

}  // namespace
