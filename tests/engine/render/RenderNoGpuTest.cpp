// A window on a machine without a GPU draws with the software renderer and never loads the GL
// driver to find that out: its libraries would stay resident for the whole game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "support/LogCapture.h"

namespace {

bool MachineHasRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// The first GL or GL driver library mapped into this process, or empty.
std::string MappedGlLibrary() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        for (const char* gl : {"libGL", "libEGL", "libGLX", "_dri.so", "libgallium", "libLLVM"})
            if (line.find(gl) != std::string::npos) return line.substr(line.find('/'));
    return {};
}

TEST(RenderNoGpu, AnAutomaticWindowDrawsInSoftwareWithoutLoadingGl) {
    if (MachineHasRenderNode()) GTEST_SKIP() << "this machine has a GPU";
    ASSERT_EQ(MappedGlLibrary(), "") << "GL was loaded before the test";
    // The offscreen video driver offers GL (through EGL) like a desktop without a GPU does.
    struct OffscreenVideo {
        OffscreenVideo() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE); }
        ~OffscreenVideo() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
    } offscreen;
    // A window sets the screen size, the art scale and SDL's drawing hints for the whole
    // process: later tests draw with the defaults.
    struct RestoreScreen {
        ~RestoreScreen() {
            SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            engine::Art::SetScale(1);
            engine::Device::Reset();
        }
    } restore;
    testing_support::LogCapture log;
    {
        engine::World world;
        engine::WindowOptions options;
        options.width = 64;
        options.height = 36;
        engine::Window window(world, options);
        SDL_RendererInfo info{};
        ASSERT_NE(window.Renderer(), nullptr);
        ASSERT_EQ(SDL_GetRendererInfo(window.Renderer(), &info), 0);
        EXPECT_STREQ(info.name, "software");
    }
    EXPECT_EQ(MappedGlLibrary(), "") << "the window loaded GL";
}

}  // namespace
