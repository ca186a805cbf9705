// The window: SDL video, the renderer, events, full screen, resolution requests and screenshots.
#include "engine/render/Window.h"

#include <chrono>
#include <ctime>

#include <SDL.h>
#include <SDL_image.h>

#include "RendererChoice.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"

namespace engine {

// Opening comes before the registrations below, and they are made even when it fails: renderer_ is
// then null and BeginFrame draws nothing. The listener and the mapping capture this, so the
// destructor has to take both back.
Window::Window(World& world, WindowOptions options) : world_(world), options_(std::move(options)) {
    if (options_.headless) OpenOffscreen(options_.width, options_.height);
    else Open();
    InputSystem& input = world_.GetSystem<InputSystem>();
    listenerId_ = input.AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
    input.SetViewMapping([this](Vec2 p) { return WindowToScreen(p); });
    world_.AddSystem(this);  // after the input module, whose pump runs first in each frame
}

// The hooks go first, so no event or frame reaches a window that is being taken down. The final
// screenshot must come before Close, because it draws with the renderer. The input system is
// looked up with a null test, as it may already be gone.
Window::~Window() {
    world_.RemoveSystem(this);
    if (auto* input = world_.FindSystem<InputSystem>()) {
        input->RemoveEventListener(listenerId_);
        input->SetViewMapping(nullptr);
    }
    if (!options_.screenshotPath.empty() && frameDrawn_) SaveScreenshot(options_.screenshotPath);
    Close();
}

// Each failure logs and returns with the handles made so far still set; Close later releases just
// those.
void Window::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window: the video system did not start (") + SDL_GetError() + ")");
        return;
    }
    videoStarted_ = true;
    // SDL reads this hint when a texture is created, so it must be set before any texture is made.
    // The value 1 asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return;
    }
    renderer_ = detail::CreateWindowRenderer(window_, options_.renderer);
    if (!renderer_) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return;
    }
    Attach();
}

void Window::OpenOffscreen(int width, int height) {
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The software renderer draws straight into offscreen_, so that surface has to outlive it.
    // This path does not start the video system.
    renderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
    if (!renderer_) {
        Log::Error(std::string("No offscreen target: ") + SDL_GetError());
        return;
    }
    Attach();
}

// The screen size told to the game is that of the letterboxed view, not of the whole output, and
// the art scale follows the view's height. Both are set before the render module receives its
// target.
void Window::Attach() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Viewport view = Letterbox(w, h);
    Device::SetScreenSize(view.width, view.height);
    Art::SetScale(Art::ScaleForScreen(view.height));
    world_.GetSystem<RenderModule>().SetTarget(renderer_);
}

void Window::Close() {
    // The target is cleared only if it is still this window's renderer, so one set by someone else
    // is left alone. It must happen before the renderer is destroyed. The renderer then goes
    // before the surface or window it draws on, and the video system goes last.
    if (auto* module = world_.FindSystem<RenderModule>(); module && module->Target() == renderer_) module->SetTarget(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer_ = nullptr;
    offscreen_ = nullptr;
    window_ = nullptr;
    videoStarted_ = false;
}

// Draws and presents what the previous frame left. On the first call frameDrawn_ is still false,
// so nothing is shown before the world has had a frame to run. The resolution request waits until
// after presenting, so the target is not replaced in the middle of a drawing.
void Window::BeginFrame(World&) {
    // Headless frames are drawn only when their pixels are read (Capture).
    if (window_ && renderer_ && frameDrawn_ && world_.GetSystem<RenderModule>().DrawFrame()) {
        // Before presenting: afterwards the back buffer's content is undefined.
        if (screenshotAsked_) SaveUserScreenshot();
        SDL_RenderPresent(renderer_);
    }
    // Cleared even when nothing was drawn, so a request does not linger until a later frame.
    screenshotAsked_ = false;
    ApplyResolutionRequest();
    frameDrawn_ = renderer_ != nullptr;
}

void Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Device::RequestQuit(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimising can bring both events; SetPaused ignores the repeat, so the world is told
        // once.
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
        default: break;
        }
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) SetFullScreen(!fullScreen_);
        else if (key == SDLK_F12) screenshotAsked_ = true;
        else if (key == SDLK_F3) ToggleDebugView();
    }
}

void Window::ToggleDebugView() {
    Physics2D& physics = world_.GetSystem<Physics2D>();
    physics.SetDebugView(!physics.DebugView());
}

void Window::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world_.NotifyApplicationPause(paused);
}

void Window::SetFullScreen(bool fullScreen) {
    if (!window_) return;
    // fullScreen_ changes only when SDL accepts the switch, so the next F11 toggles from the state
    // the window is really in.
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = fullScreen;
    else Log::Warning(std::string("Full screen switch refused: ") + SDL_GetError());
}

void Window::ApplyResolutionRequest() {
    auto request = Device::TakeResolutionRequest();
    if (!request) return;
    if (!window_) {  // offscreen: a new target of the asked size
        auto* module = world_.FindSystem<RenderModule>();
        // The module must let go of the old renderer before it is destroyed; OpenOffscreen then
        // attaches the new one.
        if (module) module->SetTarget(nullptr);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (offscreen_) SDL_FreeSurface(offscreen_);
        renderer_ = nullptr;
        offscreen_ = nullptr;
        OpenOffscreen(request->width, request->height);
        frameDrawn_ = false;
        return;
    }
    if (!request->fullScreen) {
        // Full screen is left first, so that the new size applies to the ordinary window.
        SDL_SetWindowFullscreen(window_, 0);
        fullScreen_ = false;
        SDL_SetWindowSize(window_, request->width, request->height);
        return;
    }
    // The zeros leave the pixel format and refresh rate to the desktop's. A failed display look-up
    // gives a negative index, which max turns into display 0. The chain below stops at the first
    // step that fails and falls through to desktop full screen.
    SDL_DisplayMode wanted{0, request->width, request->height, 0, nullptr}, closest;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest) && SDL_SetWindowDisplayMode(window_, &closest) == 0 &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
        fullScreen_ = true;
        return;
    }
    Log::Warning("Screen mode " + std::to_string(request->width) + "x" + std::to_string(request->height) +
                 " unavailable; using full screen at the desktop's size");
    SetFullScreen(true);
}

// Converts window units to output pixels, then subtracts the letterbox offset. With a window 800
// wide, an output 1600 wide and view.x 100, x = 400 becomes 400 * 2 - 100 = 700. Points on the
// bars come out negative or past the view's size. A window side of 0 uses factor 1 instead of
// dividing by zero.
Vec2 Window::WindowToScreen(Vec2 windowPoint) const {
    if (!renderer_) return windowPoint;
    int outW = 0, outH = 0, winW = outW, winH = outH;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (window_) SDL_GetWindowSize(window_, &winW, &winH);
    else winW = outW, winH = outH;
    const Viewport view = Letterbox(outW, outH);
    const float sx = winW > 0 ? static_cast<float>(outW) / winW : 1, sy = winH > 0 ? static_cast<float>(outH) / winH : 1;
    return {windowPoint.x * sx - view.x, windowPoint.y * sy - view.y};
}

// Draws a fresh frame and reads it back, without presenting it. The caller owns the returned
// surface and must free it; null means there is no renderer or the surface or the read failed.
SDL_Surface* Window::Capture() const {
    if (!renderer_) return nullptr;
    world_.GetSystem<RenderModule>().DrawFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_RenderSetViewport(renderer_, nullptr);  // reads are relative to the viewport; the next frame sets it again
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) const {
    SDL_Surface* shot = Capture();
    const bool saved = shot && IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved) Log::Error("Screenshot not saved to '" + file.string() + "': " + SDL_GetError());
    else Log::Info("Screenshot saved to '" + file.string() + "'");
    // SDL_FreeSurface accepts null, so a failed capture needs no branch of its own.
    SDL_FreeSurface(shot);
    return saved;
}

void Window::SaveUserScreenshot() const {
    const std::filesystem::path data = DefaultPreferencePath();
    if (data.empty()) {
        Log::Error("Screenshot not saved: no user data folder (XDG_DATA_HOME and HOME unset)");
        return;
    }
    const std::filesystem::path folder = data.parent_path() / "screenshots";
    std::error_code error;
    // With an error code passed in, a failure does not throw. It is not reported here either; a
    // missing folder shows up as a failed save in SaveScreenshot.
    std::filesystem::create_directories(folder, error);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char name[64];
    std::strftime(name, sizeof name, "dartfall-%Y%m%d-%H%M%S.png", std::localtime(&now));
    SaveScreenshot(folder / name);
}

}  // namespace engine
