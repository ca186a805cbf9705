// The render module: the list of renderers, the sorting pass and the frame's drawing.
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <SDL.h>

#include "DrawList.h"
#include "PhysicsDebugView.h"
#include "ResizeWatch.h"
#include "TexturePage.h"
#include "WorldLayers.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Floats as unsigned keys in the same order.
std::uint32_t OrderedBits(float f) {
    // Setting the top bit lifts positive values above all negative ones; inverting negatives
    // reverses their order, since a larger magnitude means a smaller number. So -2 gives
    // 0x3FFFFFFF, -1 gives 0x407FFFFF and 1 gives 0xBF800000.
    std::uint32_t u = std::bit_cast<std::uint32_t>(f);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

std::uint64_t SortKey(int layer, int order, float depth) {
    // Layer takes the top 16 bits, order the next 16 and depth the low 32, so a lower field only
    // decides between equals above it. Clamping stops a value from spilling into its neighbour;
    // the offset makes order -1 into 32767, just below 32768 for order 0.
    const auto layerBits = static_cast<std::uint64_t>(std::clamp(layer, 0, 0xFFFF));
    const auto orderBits = static_cast<std::uint64_t>(std::clamp(order, -32768, 32767) + 32768);
    // Greater z is farther away: it sorts first.
    return layerBits << 48 | orderBits << 32 | OrderedBits(-depth);
}

}  // namespace

Viewport Letterbox(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    // Compare aspects in integers so exact 16:9 outputs get no bars from rounding.
    if (static_cast<long long>(outputWidth) * kAspectHeight <= static_cast<long long>(outputHeight) * kAspectWidth) {
        // Output taller than the picture gets bars above and below: 1920x1200 gives a height of
        // 1080 and 60 pixels on each side. A wider one, such as 2560x1080, takes the other branch:
        // width 1920, starting at x 320.
        int h = static_cast<int>(static_cast<long long>(outputWidth) * kAspectHeight / kAspectWidth);
        return {0, (outputHeight - h) / 2, outputWidth, h};
    }
    int w = static_cast<int>(static_cast<long long>(outputHeight) * kAspectWidth / kAspectHeight);
    return {(outputWidth - w) / 2, 0, w, outputHeight};
}

RenderModule::RenderModule(World& world)
    : world_(world),
      frame_(std::make_unique<detail::DrawList>(detail::QuadPath::Geometry, detail::View{})),
      resizeWatch_(std::make_unique<detail::ResizeWatch>()) {
    Art::InstallAssetLoader();
}

RenderModule::~RenderModule() = default;

void RenderModule::SetTarget(SDL_Renderer* renderer) {
    target_ = renderer;
    detail::SetCurrentRenderer(renderer);
    SDL_RendererInfo info{};
    // A null renderer leaves this false. Render uses the flag to choose between whole-pixel copies
    // and triangles.
    softwareTarget_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    framePending_ = false;  // recorded for the old target
}

void RenderModule::SetSortingLayers(std::vector<std::string> backToFront) {
    // A list without "Default" gets it at the very back, which also guarantees that the lookup
    // below succeeds.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    layers_ = std::move(backToFront);
    layerIndex_.clear();
    // For a name listed twice, emplace keeps the first, rearmost index.
    for (size_t i = 0; i < layers_.size(); ++i) layerIndex_.emplace(layers_[i], static_cast<int>(i));
    defaultLayer_ = layerIndex_.at("Default");
    warnedLayers_.clear();
    // Outdates the layer index cached in every renderer, see CachedLayerIndex.
    ++layerVersion_;
}

int RenderModule::SortingLayerIndex(std::string_view name) {
    if (auto it = layerIndex_.find(std::string(name)); it != layerIndex_.end()) return it->second;
    // Each unknown name is logged once until the layers are set again, as this can be asked every
    // frame.
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
        warnedLayers_.emplace_back(name);
        Log::Warning("Unknown sorting layer '" + std::string(name) + "': drawn with the Default layer");
    }
    return defaultLayer_;
}

int RenderModule::CachedLayerIndex(const Renderer& renderer) {
    // The string lookup is repeated only when the layer list or the renderer's own layer name has
    // changed.
    if (renderer.layerVersion_ != layerVersion_ || renderer.layerName_ != renderer.sortingLayer) {
        renderer.layerIndex_ = SortingLayerIndex(renderer.sortingLayer);
        renderer.layerName_ = renderer.sortingLayer;
        renderer.layerVersion_ = layerVersion_;
    }
    return renderer.layerIndex_;
}

void RenderModule::Add(Renderer& renderer) {
    renderer.slot_ = renderers_.size();
    // Slots change on removal, but the sequence stays and settles ties in Sort by the order of
    // adding.
    renderer.sequence_ = nextSequence_++;
    renderers_.push_back(&renderer);
}

void RenderModule::Remove(Renderer& renderer) {
    const size_t slot = renderer.slot_;
    // A renderer that is not in the list fails this check, so removing it twice does no harm.
    if (slot >= renderers_.size() || renderers_[slot] != &renderer) return;
    // The last renderer moves into the gap, which avoids shifting the rest; its slot has to be
    // updated or its own removal would miss it.
    renderers_[slot] = renderers_.back();
    renderers_[slot]->slot_ = slot;
    renderers_.pop_back();
}

void RenderModule::AddCamera(Camera& camera) { cameras_.push_back(&camera); }

void RenderModule::RemoveCamera(Camera& camera) { std::erase(cameras_, &camera); }

Camera* RenderModule::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->GetObject().CompareTag("MainCamera")) return c;
    // Without a tagged camera the one added earliest serves.
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderModule::Sort() {
    sorted_.clear();
    sorted_.reserve(renderers_.size());
    for (const Renderer* r : renderers_) {
        const float depth = r->GetTransform().Position().z;
        sorted_.push_back({SortKey(CachedLayerIndex(*r), r->sortingOrder, depth), r->sequence_, r,
                           [](const Component& c, detail::DrawList& list) { static_cast<const Renderer&>(c).Draw(list); }});
    }
    detail::AddWorldLayers(tileLayers_, backgrounds_, defaultLayer_, sorted_, &SortKey);
    // std::sort is not stable, so equal keys need the sequence to keep their order from flickering
    // between frames.
    std::sort(sorted_.begin(), sorted_.end(), [](const SortItem& a, const SortItem& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });
}

std::vector<const Component*> RenderModule::DrawOrder() {
    Sort();
    std::vector<const Component*> order;
    for (const SortItem& item : sorted_) order.push_back(item.component);
    return order;
}

void RenderModule::Render(World&) {
    // Cleared first so that an early return below leaves no old frame for DrawFrame or FrameList.
    framePending_ = false;
    if (!target_) return;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(target_, &outputWidth, &outputHeight);
    viewport_ = Letterbox(outputWidth, outputHeight);
    if (viewport_.width <= 0) return;
    if (Device::ScreenWidth() != viewport_.width || Device::ScreenHeight() != viewport_.height)
        Device::SetScreenSize(viewport_.width, viewport_.height);
    // The art scale changes before anything is recorded, so the whole frame is drawn from one
    // scale.
    if (auto scale = resizeWatch_->Update(viewport_.height, Time::UnscaledDeltaTime(), Art::Scale())) Art::SetScale(*scale);

    Camera* camera = MainCamera();
    detail::View view;
    view.width = static_cast<float>(viewport_.width);
    view.height = static_cast<float>(viewport_.height);
    frameHasCamera_ = camera != nullptr;
    if (camera) {
        view.center = camera->GetTransform().Position().XY() + camera->ShakeOffset();
        // orthographicSize is half the visible height in world units: 5 on a 720 pixel picture
        // gives 72 pixels per unit. The lower bound prevents division by zero.
        view.pixelsPerUnit = view.height / (2 * std::max(camera->orthographicSize, 1e-4f));
        const SDL_Color bg = detail::ToBytes(camera->backgroundColor);
        // Packed as 0xRRGGBB; DrawFrame unpacks it and paints it opaque.
        frameBackground_ = std::uint32_t(bg.r) << 16 | std::uint32_t(bg.g) << 8 | bg.b;
    }
    Sort();
    detail::DrawList& list = *frame_;
    // Recording needs no renderer calls; the list waits until DrawFrame submits it.
    list.Reset(softwareTarget_ ? detail::QuadPath::Copies : detail::QuadPath::Geometry, view);
    if (camera)
        for (const SortItem& item : sorted_) item.draw(*item.component, list);
    if (camera) detail::DrawPhysicsDebug(world_, list);
    // The overlay is recorded last, on top of everything, and also runs without a camera.
    if (overlay_) overlay_(list);
    lastBatches_ = list.Batches();
    framePending_ = true;
}

detail::DrawList* RenderModule::FrameList() { return framePending_ && target_ ? frame_.get() : nullptr; }

bool RenderModule::DrawFrame() {
    if (!framePending_ || !target_) return false;
    // A recorded frame is drawn once; another call returns false until Render records again.
    framePending_ = false;
    SDL_RenderSetViewport(target_, nullptr);
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    // Black over the whole output makes the letterbox bars, and the backdrop when there is no
    // camera.
    SDL_RenderClear(target_);
    const SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(target_, &area);
    // The clip rectangle is relative to the viewport, as are the recorded vertices, hence the
    // origin at 0, 0.
    const SDL_Rect clip{0, 0, viewport_.width, viewport_.height};
    SDL_RenderSetClipRect(target_, &clip);
    if (frameHasCamera_) {
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, Uint8(frameBackground_ >> 16), Uint8(frameBackground_ >> 8), Uint8(frameBackground_), 255);
        SDL_RenderFillRect(target_, nullptr);
    }
    // The counter runs on across frames, so the difference around Submit is this frame's share.
    const std::uint64_t uploadsBefore = detail::TextureUploads();
    frame_->Submit(target_);
    lastUploads_ = static_cast<int>(detail::TextureUploads() - uploadsBefore);
    return true;
}

}  // namespace engine
