// The render module: collects the world's renderers, sorts them once and draws them in batches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/System.h"

struct SDL_Renderer;

namespace engine {

class BackgroundImage;
class Camera;
class Component;
class Renderer;
class TileLayer;

namespace detail {
class DrawList;
class ResizeWatch;
/// One thing to draw this frame with its sort key.
struct DrawItem {
    std::uint64_t key;
    std::uint64_t sequence;
    const Component* component;
    void (*draw)(const Component&, DrawList&);
};
}  // namespace detail

/// The part of the output the game draws in, in output pixels.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Viewport&) const = default;
};

/// The game's screen shape.
inline constexpr int kAspectWidth = 16;
inline constexpr int kAspectHeight = 9;

/// The largest area of the game's aspect centred in an output of that size (black bars elsewhere).
Viewport Letterbox(int outputWidth, int outputHeight);

/// Draws the world's renderers through its main camera into the current target, in this order:
/// sorting layer, order in layer, depth. Owned by the world: `world.GetSystem<RenderModule>()`.
/// When the target's size changes and then holds still for a moment, SVG art is rasterised
/// again for the new screen scale (see Art::SetScale).
class RenderModule : public System {
public:
    explicit RenderModule(World& world);
    ~RenderModule() override;

    /// Draws into `renderer` from now on; null draws nothing. The caller keeps it alive and
    /// calls SetTarget(nullptr) before destroying it.
    void SetTarget(SDL_Renderer* renderer);
    SDL_Renderer* Target() const { return target_; }
    /// Where the game drew in the last frame.
    Viewport GetViewport() const { return viewport_; }

    /// Sorting layer names, back to front; "Default" is always one of them (first unless named).
    void SetSortingLayers(std::vector<std::string> backToFront);
    /// The sorting layer names, back to front.
    const std::vector<std::string>& SortingLayers() const { return layers_; }
    /// Position of a sorting layer in the table; unknown names sort as "Default" (warned once).
    int SortingLayerIndex(std::string_view name);

    /// What is drawn (renderers, tile layers, backgrounds) in draw order, after one sorting pass.
    std::vector<const Component*> DrawOrder();
    /// Renderer calls (geometry batches and copies) of the last frame.
    int LastBatchCount() const { return lastBatches_; }
    /// Texture pages the last drawn frame sent to the renderer (each at most once).
    int LastUploadCount() const { return lastUploads_; }

    /// Sends the frame recorded by the last Render to the target, once: the window calls it
    /// before showing a frame or reading its pixels, so a frame nobody looks at (headless) is
    /// laid out and recorded but never drawn. False when there is nothing new to draw.
    bool DrawFrame();
    /// The frame being recorded, for drawing over it until it is drawn (immediate-mode
    /// interface); null when there is none.
    detail::DrawList* FrameList();

    /// The main camera (see Camera::Main).
    Camera* MainCamera() const;
    /// Draws over the world in the same pass, before the batches go out (the interface);
    /// null removes it.
    void SetOverlay(std::function<void(detail::DrawList&)> draw) { overlay_ = std::move(draw); }

    void Render(World& world) override;

private:
    friend class Renderer;
    friend class Camera;
    friend class TileLayer;
    friend class BackgroundImage;
    using SortItem = detail::DrawItem;
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void AddWorldLayer(const TileLayer& layer) { tileLayers_.push_back(&layer); }
    void AddWorldLayer(const BackgroundImage& image) { backgrounds_.push_back(&image); }
    void RemoveWorldLayer(const TileLayer& layer) { std::erase(tileLayers_, &layer); }
    void RemoveWorldLayer(const BackgroundImage& image) { std::erase(backgrounds_, &image); }
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    int CachedLayerIndex(const Renderer& renderer);
    void Sort();

    World& world_;
    SDL_Renderer* target_ = nullptr;
    bool softwareTarget_ = false;
    std::unique_ptr<detail::DrawList> frame_;
    bool framePending_ = false;
    bool frameHasCamera_ = false;
    std::uint32_t frameBackground_ = 0;  // RGB of the camera's background
    std::function<void(detail::DrawList&)> overlay_;
    Viewport viewport_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<const TileLayer*> tileLayers_;      // level data drawn among the renderers
    std::vector<const BackgroundImage*> backgrounds_;
    std::vector<SortItem> sorted_;
    std::vector<std::string> layers_{"Default"};
    std::unordered_map<std::string, int> layerIndex_{{"Default", 0}};
    std::vector<std::string> warnedLayers_;
    std::unique_ptr<detail::ResizeWatch> resizeWatch_;
    std::uint64_t layerVersion_ = 1;
    std::uint64_t nextSequence_ = 0;
    int defaultLayer_ = 0;
    int lastBatches_ = 0;
    int lastUploads_ = 0;
};

}  // namespace engine
