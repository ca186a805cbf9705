// The interface module: canvases laid out in sibling order, drawn over the world, hit-tested.
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "UiPen.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectFirstButton.h"
#include "engine/ui/Slider.h"

namespace engine {

// Walks each canvas tree depth first and flattens it into lists of placed graphics, buttons and
// focus requests, which drawing, hit-testing and navigation then read instead of the tree. Layout
// rebuilds the lists from nothing, once at the start of a frame and again right before drawing.
// Their order is the draw order, so drawing runs forwards and hit-testing backwards. Frame carries
// the placement and root canvas down the recursion.
struct UiModule::Frame {
    detail::UiFrame place;
    const Canvas* canvas;
};

UiModule::UiModule(World& world) : world_(world) {
    // Input first, so its pump has run when this module reads the pointers each frame.
    world.GetSystem<InputSystem>();
    // Laid out again here, so changes made since BeginFrame show in this frame's picture.
    world.GetSystem<RenderModule>().SetOverlay([this](detail::DrawList& list) {
        Layout();
        Draw(list);
    });
}

// No unhooking here: the world drops its module list before destroying modules, so the render
// module never draws through a dead interface module.
UiModule::~UiModule() = default;

// The list holds plain pointers that Layout dereferences, so a canvas must be removed before it is
// destroyed.
void UiModule::Add(Canvas& canvas) { canvases_.push_back(&canvas); }

void UiModule::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiModule::Layout() {
    placed_.clear();
    buttons_.clear();
    focusRequests_.clear();
    std::vector<Canvas*> order;
    // A nested canvas is skipped as a start: its root's walk reaches it, and starting there too
    // would place it twice.
    for (Canvas* c : canvases_)
        if (detail::RootCanvasOf(c->GetObject()) == c) order.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : order) Visit(c->GetObject(), Frame{detail::CanvasFrame(*c), c}, 1, true);
}

void UiModule::Visit(Object& object, const Frame& parent, float alpha, bool hits) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    const bool isCanvas = &object == &parent.canvas->GetObject();
    Frame frame{isCanvas ? parent.place
                         : detail::PlaceChild(parent.place, object.GetComponent<RectTransform>(), object.GetTransform().LocalScale()),
                parent.canvas};
    // Groups act on the whole subtree. Alphas multiply, so 0.5 inside 0.5 gives 0.25, and once
    // hits is false no group further down can turn it back on.
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>())
        if (g->Enabled()) {
            alpha *= g->alpha;
            hits = hits && g->blocksRaycasts;
        }
    for (const Slider* s : object.GetComponents<Slider>())
        if (s->Enabled()) s->ApplyFill();
    const Rect screen = detail::CanvasToScreen(*frame.canvas, frame.place.CanvasRect());
    const float pixelsPerUnit = frame.canvas->ScaleFactor() * std::abs(frame.place.scale.y);
    SelectFirstButton* focus = nullptr;
    for (SelectFirstButton* f : object.GetComponents<SelectFirstButton>())
        if (f->Enabled() && f->pending_) focus = f;
    // Taken before this object's own buttons are added, so the focus range covers them as well as
    // the children's. With 3 buttons listed before and 2 added here, the range is 3 up to but not
    // including 5.
    const size_t firstButton = buttons_.size();
    for (Button* b : object.GetComponents<Button>())
        if (b->Enabled()) {
            b->ApplyState();
            buttons_.push_back({b, screen, pixelsPerUnit, alpha});
        }
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Enabled()) placed_.push_back({g, screen, pixelsPerUnit, alpha, hits && g->raycastTarget});
    // Children come after their parent's graphics and so draw over them.
    for (Transform* child : object.GetTransform().Children()) Visit(child->GetObject(), frame, alpha, hits);
    if (focus) focusRequests_.push_back({focus, firstButton, buttons_.size()});
}

void UiModule::FocusShownPanels() {
    // Requests come in draw order, a panel after the panels inside it: the last one that finds
    // a button is drawn on top, unless it holds the button a panel inside it chose.
    const Button* chosen = nullptr;
    for (const FocusRequest& r : focusRequests_) {
        SelectFirstButton* panel = r.panel.Get();
        if (!panel) continue;
        bool holdsChosen = false;
        // Stops at once while nothing is chosen. The indices hold only until the next Layout
        // refills buttons_.
        for (size_t i = r.firstButton; i < r.endButton && chosen; ++i) holdsChosen |= buttons_[i].button.Get() == chosen;
        if (holdsChosen) {
            panel->pending_ = false;
            continue;
        }
        // With no usable button the panel stays pending, and a later layout files its request
        // again.
        if (Button* first = TopLeft(r.firstButton, r.endButton)) {
            Select(first);
            chosen = first;
            panel->pending_ = false;
        }
    }
    // Layout applied the button states before the selection could change here, so the selected one
    // is applied again.
    if (Button* b = selected_.Get()) b->ApplyState();
}

void UiModule::DrawFocus(detail::DrawList& list) const {
    const Button* selected = selected_.Get();
    const std::shared_ptr<Sprite> white = Art::WhiteSquare();
    if (!selected || !white || selected->focusColor.a <= 0 || selected->focusWidth <= 0) return;
    for (const PlacedButton& p : buttons_) {
        if (p.button.Get() != selected || p.alpha <= 0) continue;
        // A ring just outside the button, so it frames the button's own picture.
        const float width = selected->focusWidth * p.pixelsPerUnit, gap = width * 0.5f;
        const Rect o{p.screen.x - gap - width, p.screen.y - gap - width, p.screen.width + 2 * (gap + width),
                     p.screen.height + 2 * (gap + width)};
        Color color = selected->focusColor;
        color.a *= p.alpha;
        const SDL_Color bytes = detail::ToBytes(color);
        // The side strips stop short of the top and bottom ones, so a translucent colour is not
        // blended twice in the corners.
        const Rect sides[4] = {
            {o.x, o.y, o.width, width},
            {o.x, o.y + o.height - width, o.width, width},
            {o.x, o.y + width, width, o.height - 2 * width},
            {o.x + o.width - width, o.y + width, width, o.height - 2 * width},
        };
        for (const Rect& side : sides) detail::SpriteQuad(list, *white, side, 0, 0, 1, 1, bytes);
        return;
    }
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
    DrawFocus(list);
}

Graphic* UiModule::GraphicAt(Vec2 screen) {
    // Backwards through the draw order, so the topmost graphic wins.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        if (it->hits && it->screen.Contains(screen))
            if (Graphic* g = it->graphic.Get()) return g;
    return nullptr;
}

Button* UiModule::ButtonAt(Vec2 screen) {
    Graphic* g = GraphicAt(screen);
    // Only the topmost hit counts: a graphic without a button, or with an unusable one, blocks the
    // buttons beneath it.
    Button* b = g ? g->GetObject().GetComponentInParent<Button>() : nullptr;
    return b && b->IsUsable() ? b : nullptr;
}

void UiModule::OnSceneUnload(World&) {
    // Pointers are dropped without sending PointerUp or PointerExit to their buttons.
    pointers_.clear();
    selected_ = nullptr;
}

}  // namespace engine
