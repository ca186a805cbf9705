// Picking the window's renderer: the GPU's, or SDL's software one on machines without a GPU.
#include "RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "engine/Log.h"

namespace engine::detail {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The GL renderer string of the renderer's context (current right after it is made); empty
// when the renderer does not draw through GL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether the machine shows any GPU, asked without loading a GL driver: on Linux desktops a
// GPU's kernel driver makes a DRM render node (NVIDIA's own driver a /dev/nvidia node). Other
// systems always draw through their GPU.
bool MachineHasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swr "})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice) {
    // Without a GPU the only GL is a CPU rasteriser: trying it would leave its libraries loaded.
    if (choice == RendererChoice::Automatic && !MachineHasGpu()) {
        Log::Info("Drawing with the software renderer: this machine has no GPU");
    } else if (choice != RendererChoice::Software) {
        if (SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            const std::string gl = GlRendererName(gpu);
            if (choice == RendererChoice::Gpu || !IsSoftwareRasteriser(gl)) return gpu;
            Log::Info("Drawing with the software renderer: the only GL here runs on the CPU (" + gl + ")");
            SDL_DestroyRenderer(gpu);
        } else if (choice == RendererChoice::Gpu) {
            Log::Warning(std::string("No GPU renderer (") + SDL_GetError() + "): drawing with the software renderer");
        }
    }
    // The software renderer's window surface goes straight to the display, not through GL
    // (which here would be the CPU rasteriser again).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace engine::detail
