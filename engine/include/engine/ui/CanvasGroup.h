// Group settings for a branch of the interface: fade, interactability and pointer blocking.
#pragma once

#include "engine/Component.h"

namespace engine {

class Object;

/// Applies to its object and everything below it. Nested groups multiply their alpha and
/// both must allow interaction and pointer hits.
class CanvasGroup : public Component {
public:
    /// Multiplies the opacity of everything drawn below.
    float alpha = 1;
    /// False makes every button below unresponsive (drawn as disabled).
    bool interactable = true;
    /// False lets pointers pass through everything below to what lies beneath.
    bool blocksRaycasts = true;

    /// The product of the enabled groups' alphas on the object and its ancestors.
    static float AlphaOf(const Object& object);
    /// True unless an enabled group on the object or an ancestor forbids interaction.
    static bool InteractableOf(const Object& object);
    /// True unless an enabled group on the object or an ancestor lets pointers through.
    static bool BlocksRaycastsOf(const Object& object);
};

}  // namespace engine
