// Layer 8 is the hero's layer in the project's layer table.
#include "triggers/CloseHoleTrigger.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider2D.h"

namespace {
// Switches on the objects in holes when a collider on layer 8 enters the trigger. Empty references
// are skipped, and nothing here hides the covers again, so a repeated entry leaves them shown.
constexpr int kHoleCloserLayer = 8;
}

void CloseHoleTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.GetObject().Layer() != kHoleCloserLayer) return;
    engine::Log::Info("Triger Hide Hole", &GetObject());
    for (const engine::Ref<engine::Object>& hole : holes)
        if (engine::Object* cover = hole.Get()) cover->SetActive(true);
}

ENGINE_CLASS(CloseHoleTrigger, engine::Behaviour) { FIELD(holes); }
