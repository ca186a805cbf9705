// Canvas groups and what they pass down to the branch below them.
#include "engine/ui/CanvasGroup.h"

#include "engine/Object.h"

namespace engine {
namespace {

// Calls `visit` with each enabled group from the object up to the root; stops when it returns false.
template <class F>
void ForEachGroup(const Object& object, F&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (const CanvasGroup* g : t->GetObject().GetComponents<CanvasGroup>())
            if (g->Enabled() && !visit(*g)) return;
}

}  // namespace

ENGINE_CLASS(CanvasGroup, engine::Component) {
    FIELD(alpha);
    FIELD(interactable);
    FIELD(blocksRaycasts);
}

float CanvasGroup::AlphaOf(const Object& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableOf(const Object& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsOf(const Object& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
