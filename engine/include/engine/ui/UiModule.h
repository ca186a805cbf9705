// The interface module: lays out and draws the canvases, and routes pointers and keys to buttons.
#pragma once

#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/System.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Object;
class SelectFirstButton;
class World;

namespace detail {
class DrawList;
}

/// Owned by the world (`world.GetSystem<UiModule>()`, made by the first canvas). At the start
/// of each frame, after the input module read the devices, it delivers this frame's pointer
/// events: the topmost graphic under a pointer that takes hits decides, and the button on it
/// or on its nearest ancestor gets the event (none when that button cannot take presses).
/// Then a panel just shown selects its first button (SelectFirstButton), arrows, d-pad and
/// stick move the keyboard selection, Enter or A clicks it, and Escape or B clicks the topmost
/// back button. Canvases draw after the world, before OnGUI; the selected button gets a ring in
/// its focus colour on top.
class UiModule : public System {
public:
    explicit UiModule(World& world);
    ~UiModule() override;

    /// The topmost graphic taking hits under a screen pixel, or null.
    Graphic* GraphicAt(Vec2 screen);
    /// The button a press at that screen pixel would reach, or null.
    Button* ButtonAt(Vec2 screen);
    /// The button the keyboard and pad act on, or null.
    Button* Selected() const;
    /// Moves the keyboard selection (null clears it).
    void Select(Button* button);
    /// Where a pointer was last seen, in screen pixels.
    std::optional<Vec2> LastPointerPosition() const { return lastPointer_; }
    /// Graphics drawn in the last frame.
    int LastDrawCount() const { return lastDrawCount_; }

    void BeginFrame(World& world) override;
    void OnSceneUnload(World& world) override;

private:
    friend class Canvas;
    struct Placed {
        Ref<Graphic> graphic;
        Rect screen;
        float pixelsPerUnit;
        float alpha;
        bool hits;
    };
    struct PlacedButton {
        Ref<Button> button;
        Rect screen;
        float pixelsPerUnit;
        float alpha;
    };
    /// A panel waiting to select its first button, and where its buttons lie in `buttons_`.
    struct FocusRequest {
        Ref<SelectFirstButton> panel;
        size_t firstButton, endButton;
    };
    struct PointerState {
        int id;
        Ref<Button> hover;
        Ref<Button> pressed;
    };
    struct Frame;
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Places every visible graphic in draw order.
    void Layout();
    void Visit(Object& object, const Frame& parent, float alpha, bool hits);
    void Draw(detail::DrawList& list);
    void DrawFocus(detail::DrawList& list) const;
    void FocusShownPanels();
    void DeliverPointers();
    void DropUnusable();
    void Hover(PointerState& state, Button* target);
    void Navigate();
    Button* Neighbour(const Button* from, Vec2 direction) const;
    /// The top-left button of buttons_[first, end) the selection may move to, or null.
    Button* TopLeft(size_t first, size_t end) const;
    PointerState& StateOf(int pointerId);

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Placed> placed_;          // graphics in draw order
    std::vector<PlacedButton> buttons_;  // buttons in draw order
    std::vector<FocusRequest> focusRequests_;
    std::vector<PointerState> pointers_;
    Ref<Button> selected_;
    std::optional<Vec2> lastPointer_;
    int lastDrawCount_ = 0;
};

}  // namespace engine
