// The interface module: canvases laid out in sibling order, drawn over the world, hit-tested.
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "UiPen.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

struct UiModule::Frame {
    detail::UiFrame place;
    const Canvas* canvas;
};

UiModule::UiModule(World& world) : world_(world) {
    // Input first, so its pump has run when this module reads the pointers each frame.
    world.GetSystem<InputSystem>();
    world.GetSystem<RenderModule>().SetOverlay([this](detail::DrawList& list) {
        Layout();
        Draw(list);
    });
}

// No unhooking here: the world drops its module list before destroying modules, so the render
// module never draws through a dead interface module.
UiModule::~UiModule() = default;

void UiModule::Add(Canvas& canvas) { canvases_.push_back(&canvas); }

void UiModule::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiModule::Layout() {
    placed_.clear();
    buttons_.clear();
    std::vector<Canvas*> order;
    for (Canvas* c : canvases_)
        if (detail::RootCanvasOf(c->GetObject()) == c) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : order) Visit(c->GetObject(), Frame{detail::CanvasFrame(*c), c}, 1, true);
}

void UiModule::Visit(Object& object, const Frame& parent, float alpha, bool hits) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    const bool isCanvas = &object == &parent.canvas->GetObject();
    Frame frame{isCanvas ? parent.place
                         : detail::PlaceChild(parent.place, object.GetComponent<RectTransform>(), object.GetTransform().LocalScale()),
                parent.canvas};
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>())
        if (g->Enabled()) {
            alpha *= g->alpha;
            hits = hits && g->blocksRaycasts;
        }
    for (const Slider* s : object.GetComponents<Slider>())
        if (s->Enabled()) s->ApplyFill();
    const Rect screen = detail::CanvasToScreen(*frame.canvas, frame.place.CanvasRect());
    for (Button* b : object.GetComponents<Button>())
        if (b->Enabled()) {
            b->ApplyState();
            buttons_.push_back({b, screen});
        }
    const float pixelsPerUnit = frame.canvas->ScaleFactor() * std::abs(frame.place.scale.y);
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Enabled()) placed_.push_back({g, screen, pixelsPerUnit, alpha, hits && g->raycastTarget});
    for (Transform* child : object.GetTransform().Children()) Visit(child->GetObject(), frame, alpha, hits);
}

void UiModule::Draw(detail::DrawList& list) {
    lastDrawCount_ = 0;
    for (const Placed& p : placed_) {
        const Graphic* g = p.graphic.Get();
        if (!g || p.alpha <= 0) continue;
        detail::UiPen pen{list, p.pixelsPerUnit, p.alpha};
        g->Draw(pen, p.screen);
        ++lastDrawCount_;
    }
}

Graphic* UiModule::GraphicAt(Vec2 screen) {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        if (it->hits && it->screen.Contains(screen))
            if (Graphic* g = it->graphic.Get()) return g;
    return nullptr;
}

Button* UiModule::ButtonAt(Vec2 screen) {
    Graphic* g = GraphicAt(screen);
    Button* b = g ? g->GetObject().GetComponentInParent<Button>() : nullptr;
    return b && b->IsUsable() ? b : nullptr;
}

void UiModule::OnSceneUnload(World&) {
    pointers_.clear();
    selected_ = nullptr;
}

}  // namespace engine
