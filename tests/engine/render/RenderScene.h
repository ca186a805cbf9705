// Test scenes drawn headless by the software renderer, with generated art and golden images.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "support/Paths.h"

namespace render_test {

namespace fs = std::filesystem;

/// Writes a PNG of w x h pixels whose colours come from `pixel(x, y)` (0xRRGGBBAA).
inline void WritePng(const fs::path& file, int w, int h, const std::function<Uint32(int, int)>& pixel) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = pixel(x, y);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

/// Pixel of an RGBA32 surface as 0xRRGGBBAA.
inline Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return Uint32(p[0]) << 24 | Uint32(p[1]) << 16 | Uint32(p[2]) << 8 | p[3];
}

/// A 160 x 90 headless scene; the camera shows 16 x 9 world units (10 pixels per unit) around
/// the origin. Art is generated into a fresh resources folder.
class RenderScene : public testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 90;

    RenderScene() {
        engine::Device::Reset();
        root_ = fs::path(testing::TempDir()) / ("render-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::Resources::SetRoot(root_);
        engine::Art::Clear();
        engine::WindowOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        window_ = std::make_unique<engine::Window>(world, options);
        engine::Object* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 4.5f;
        camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    }
    ~RenderScene() override {
        window_.reset();
        engine::Art::Clear();
        engine::Device::Reset();
    }

    /// Runs one frame of 1/60 s.
    void Frame() { world.Step(engine::kHeadlessFrameTime); }

    /// The pixels of the last frame; freed with the fixture.
    SDL_Surface* Shot() {
        shot_.reset(window_->Capture());
        return shot_.get();
    }

    /// Compares the last frame with tests/data/golden/<name>.png; DARTFALL_UPDATE_GOLDEN=1 rewrites it.
    void ExpectGolden(const std::string& name) {
        const fs::path golden = testing_support::TestDataDir() / "golden" / (name + ".png");
        SDL_Surface* frame = Shot();
        ASSERT_NE(frame, nullptr);
        if (const char* update = std::getenv("DARTFALL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            ASSERT_EQ(IMG_SavePNG(frame, golden.c_str()), 0);
            return;
        }
        SDL_Surface* loaded = IMG_Load(golden.c_str());
        ASSERT_NE(loaded, nullptr) << golden << " is missing: run the test with DARTFALL_UPDATE_GOLDEN=1";
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(expected->w, frame->w);
        ASSERT_EQ(expected->h, frame->h);
        int differing = 0;
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x) {
                const Uint32 a = PixelAt(frame, x, y), b = PixelAt(expected, x, y);
                for (int shift = 8; shift < 32; shift += 8)  // colour channels; the target is opaque
                    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) {
                        ++differing;
                        break;
                    }
            }
        SDL_FreeSurface(expected);
        // A few pixels of slack for rounding at triangle edges.
        EXPECT_LE(differing, frame->w * frame->h / 500) << name << ": " << differing << " pixels differ";
    }

    fs::path Root() const { return root_; }
    engine::Window& GetWindow() { return *window_; }
    engine::RenderModule& Module() { return world.GetSystem<engine::RenderModule>(); }

    engine::World world;
    engine::Camera* camera = nullptr;

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    fs::path root_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<SDL_Surface, SurfaceFree> shot_;
};

}  // namespace render_test
