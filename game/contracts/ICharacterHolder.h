// The hero picked in the menu, as the gameplay scene swaps it in.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

class ICharacterHolder {
public:
    virtual ~ICharacterHolder() = default;
    /// The run's holder, published when it is created; empty without one.
    static inline engine::Ref<ICharacterHolder> Holder;

    /// The picked hero template, or null (the gameplay scene then keeps its own hero).
    virtual const engine::Object* PickedCharacter() const = 0;
    /// Picks again from the stored choice.
    virtual void GetPickedCharacter() = 0;
    /// Makes `character` the pick (a character card's choice).
    virtual void SetPicked(engine::Ref<engine::Object> character) = 0;

    /// A hero template's identity, stable between runs: its Player.ID (0 without a Player).
    static int IdentityOf(const engine::Object& character);
};
