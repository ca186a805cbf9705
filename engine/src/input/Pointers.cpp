// Pointers from mouse and touch events, with stable small ids for fingers.
#include "input/Pointers.h"

#include <SDL_video.h>

#include <algorithm>

#include "engine/Device.h"

namespace engine {
namespace {

// The pointer with that id in the list (const when the list is), or null.
template <class List>
auto* FindById(List& list, int id) {
    for (auto& p : list)
        if (p.id == id) return &p;
    // Cast so that both returns have one type, as auto* deduction needs.
    return static_cast<decltype(&list[0])>(nullptr);
}

}  // namespace

void Pointers::BeginFrame() {
    events_.clear();
    // Released pointers are dropped here and not in Up, so a press and release within one frame is
    // still listed with both flags set.
    std::erase_if(active_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : active_) p.pressedThisFrame = p.releasedThisFrame = false;
}

void Pointers::Apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already count them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const Vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) Down(kMousePointerId, at);
            else Up(kMousePointerId, at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Mouse moves are passed on with no button down too, which is what hovering needs.
            Move(kMousePointerId, Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse posing as a finger
            // A finger gets an id when it goes down. Motion or lift of a finger that was not seen
            // going down yields -1 and is dropped.
            const int id = TouchId(f.touchId, f.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (event.type == SDL_FINGERDOWN) {
                Down(id, TouchPosition(f));
            } else if (event.type == SDL_FINGERMOTION) {
                Move(id, TouchPosition(f));
            } else {
                Up(id, TouchPosition(f));
                // Forgetting the pair at once sends the next touch through id assignment again,
                // even if SDL reports the same finger id.
                ForgetTouch(id);
            }
            break;
        }
        default: break;
    }
}

const Pointer* Pointers::Find(int id) const { return FindById(active_, id); }

Pointer* Pointers::FindMutable(int id) { return FindById(active_, id); }

bool Pointers::AnyDown() const {
    return std::any_of(active_.begin(), active_.end(), [](const Pointer& p) { return p.held || p.pressedThisFrame; });
}

// A pointer released earlier in this frame is still in the list and is taken up again, so a quick
// double click keeps one entry and records both downs.
void Pointers::Down(int id, Vec2 position) {
    Pointer* p = FindMutable(id);
    if (!p) {
        // Growing the list may move it, so pointers obtained earlier from Find must not be used
        // after this.
        p = &active_.emplace_back();
        p->id = id;
    }
    // A second down without an up between them adds no event.
    if (p->held) return;
    p->held = p->pressedThisFrame = true;
    Record(id, PointerPhase::Down, position);
}

void Pointers::Move(int id, Vec2 position) {
    // The mouse has no entry while its button is up, yet its moves count; a finger without an
    // entry is not touching.
    if (id != kMousePointerId && !FindMutable(id)) return;
    Record(id, PointerPhase::Move, position);
}

void Pointers::Up(int id, Vec2 position) {
    Pointer* p = FindMutable(id);
    if (!p || !p->held) return;  // a button that went down before we were listening
    p->held = false;
    p->releasedThisFrame = true;
    Record(id, PointerPhase::Up, position);
}

// The common end of Down, Move and Up: it updates the entry, the last position and the event list
// together so they agree.
void Pointers::Record(int id, PointerPhase phase, Vec2 position) {
    // Mapped once, as the event arrives; a mapping set later does not alter events already
    // recorded.
    const Vec2 view = mapping_ ? mapping_(position) : position;
    // A hovering mouse has no entry to update, but its event and last position are still kept.
    if (Pointer* p = FindMutable(id)) {
        p->windowPosition = position;
        p->viewPosition = view;
    }
    lastPosition_ = position;
    events_.push_back(PointerEvent{id, phase, position, view});
}

int Pointers::TouchId(std::int64_t device, std::int64_t finger, bool assign) {
    // Device and finger are compared together, since a finger id is meaningful only within its own
    // touch device.
    for (const Touch& t : touches_)
        if (t.device == device && t.finger == finger) return t.id;
    if (!assign) return -1;
    // Takes the smallest free id. With fingers 0 and 1 down, if 0 lifts and another lands in the
    // same frame, the new one gets 2; a frame later it would get 0.
    int id = 0;
    // A finger lifted this frame keeps its id until the frame ends, so the UI never sees two.
    while (Find(id) || FindById(touches_, id)) ++id;
    touches_.push_back(Touch{device, finger, id});
    return id;
}

void Pointers::ForgetTouch(int id) {
    std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
}

Vec2 Pointers::TouchPosition(const SDL_TouchFingerEvent& finger) {
    // The screen size stands in when the event names no window or the window can't be found.
    int width = Device::ScreenWidth(), height = Device::ScreenHeight();
    if (SDL_Window* window = finger.windowID ? SDL_GetWindowFromID(finger.windowID) : nullptr)
        SDL_GetWindowSize(window, &width, &height);
    // SDL gives finger positions as fractions of the window: x = 0.5 in a window 1280 wide becomes
    // 640, the same coordinates the mouse uses.
    return Vec2(finger.x * static_cast<float>(width), finger.y * static_cast<float>(height));
}

}  // namespace engine
