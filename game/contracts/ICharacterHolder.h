// The hero picked in the menu, as the gameplay scene swaps it in.
#pragma once

namespace engine {
class Object;
}

class ICharacterHolder {
public:
    virtual ~ICharacterHolder() = default;
    /// The picked hero template, or null (the gameplay scene then keeps its own hero).
    virtual const engine::Object* PickedCharacter() const = 0;
    /// Picks again from the stored choice.
    virtual void GetPickedCharacter() = 0;
};
