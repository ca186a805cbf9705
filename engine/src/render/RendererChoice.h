// Which SDL renderer a window draws with: the GPU's, or the software one where that is cheaper.
#pragma once

#include <string_view>

#include <SDL.h>

#include "engine/render/Window.h"

namespace engine::detail {

/// True for the names GL drivers give a rasteriser that runs on the CPU (llvmpipe, softpipe, ...):
/// SDL's own software renderer draws the game's copies faster than they emulate a GPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

/// A renderer for the window as chosen; automatic takes the GPU's unless its GL is a software
/// rasteriser. Null (SDL's error set) when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice);

}  // namespace engine::detail
