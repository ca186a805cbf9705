// Game code's shortcuts to the current world's input module.
#include "engine/input/Input.h"

#include "engine/World.h"
#include "engine/input/InputSystem.h"

namespace engine::Input {
namespace {

// Never creates the module: a read may come from inside another module's hook.
const InputSystem* System() {
    // The world is looked up afresh on each call, so no module pointer is kept here that could
    // outlive its world.
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<InputSystem>() : nullptr;
}

}  // namespace

// The null test has to come first: && stops there, so without a module the key reads as not held.
bool KeyHeld(KeyCode key) { return System() && System()->KeyHeld(key); }
bool KeyPressed(KeyCode key) { return System() && System()->KeyPressed(key); }
bool KeyReleased(KeyCode key) { return System() && System()->KeyReleased(key); }
bool AnyKey() { return System() && System()->AnyKey(); }

bool ActionHeld(std::string_view action) { return System() && System()->ActionHeld(action); }
bool ActionPressed(std::string_view action) { return System() && System()->ActionPressed(action); }
bool ActionReleased(std::string_view action) { return System() && System()->ActionReleased(action); }
float Axis(std::string_view axis) { return System() ? System()->Axis(axis) : 0.0f; }
// Without a module the answer is Keyboard, so callers always get a real device to show prompts
// for.
InputDevice LastDevice() { return System() ? System()->LastDevice() : InputDevice::Keyboard; }

const std::vector<Pointer>& ActivePointers() {
    // The function returns a reference, so the empty fallback must outlive the call; a local or
    // temporary list would leave the caller with a dangling reference.
    static const std::vector<Pointer> none;
    return System() ? System()->ActivePointers() : none;
}

const std::vector<PointerEvent>& PointerEvents() {
    static const std::vector<PointerEvent> none;
    return System() ? System()->PointerEvents() : none;
}

std::optional<Vec2> PointerPosition() {
    return System() ? System()->LastPointerPosition() : std::nullopt;
}

}  // namespace engine::Input
