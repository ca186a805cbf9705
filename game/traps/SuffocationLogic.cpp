// Squeezed into the ground: the hero dies.
#include "traps/SuffocationLogic.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

void SuffocationLogic::Awake() {
    for (engine::Transform* t = &GetTransform(); t && !playerScript; t = t->Parent())
        playerScript = t->GetObject().GetComponent<IPlayer>();
    if (!playerScript)
        engine::Log::Warning(GetObject().Name() + ": SuffocationLogic has no hero to protect (playerScript)",
                             &GetObject());
}

void SuffocationLogic::Inside(engine::Collider2D& other) {
    // Trigger zones (the hero's own magnet field, pick-ups, checkpoints) are nothing to be inside of.
    if (other.isTrigger) return;
    // Nor is the hero's own body around the sensor.
    for (const engine::Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (&t->GetObject() == &other.GetObject()) return;
    if (other.GetObject().Layer() == kCrushLayer && playerScript) {
        playerScript->Kill();
        engine::Log::Info("Must Die here");
    }
    engine::Log::Info("Inside of something");
}

ENGINE_CLASS(SuffocationLogic, engine::Behaviour) { FIELD(playerScript); }
