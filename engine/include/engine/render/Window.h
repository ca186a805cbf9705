// The game's window, or headless an offscreen software target: events, full screen, screenshots.
#pragma once

#include <filesystem>
#include <string>

#include "engine/System.h"
#include "engine/Vector.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

/// The renderer a window draws with.
enum class RendererChoice {
    Automatic,  ///< The GPU's, unless its only GL is a software rasteriser: then SDL's software one.
    Software,   ///< SDL's software renderer.
    Gpu,        ///< The GPU's (SDL's software renderer only when there is none).
};

struct WindowOptions {
    std::string title = "Dartfall";
    int width = 1280;
    int height = 720;
    bool headless = false;       ///< Draw with the software renderer into memory; no display needed.
    std::string screenshotPath;  ///< When set, the last frame is saved there as PNG on closing.
    RendererChoice renderer = RendererChoice::Automatic;
};

/// Opens the window and makes the world draw into it; plugged into the world's frame until it
/// is destroyed (before the world). Each frame starts by showing the previous one. It listens
/// to the input module's events: closing quits, focus loss and minimising pause the
/// application, F11 and Alt+Enter toggle full screen, F12 saves a screenshot to the user's data
/// folder, F3 shows the physics debug view. Pointer positions are mapped into the letterboxed
/// game screen.
class Window : public System {
public:
    Window(World& world, WindowOptions options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// False when the window could not be opened (the reason was logged); the game runs unseen.
    bool IsOpen() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }

    /// The last frame's pixels as a new RGBA32 surface the caller frees; null when closed.
    SDL_Surface* Capture() const;
    /// Saves the last frame as PNG; false (with an error naming the file) on failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const { return fullScreen_; }
    /// A point in window coordinates (mouse, touch) as game screen pixels.
    Vec2 WindowToScreen(Vec2 windowPoint) const;

    void BeginFrame(World& world) override;

private:
    void Open();
    void OpenOffscreen(int width, int height);
    void Close();
    void HandleEvent(const SDL_Event& e);
    void ApplyResolutionRequest();
    void SetPaused(bool paused);
    void ToggleDebugView();
    void SaveUserScreenshot() const;
    void Attach();

    World& world_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    bool videoStarted_ = false;
    bool fullScreen_ = false;
    bool paused_ = false;
    bool screenshotAsked_ = false;
    bool frameDrawn_ = false;
    int listenerId_ = 0;
};

}  // namespace engine
