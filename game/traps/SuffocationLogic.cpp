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
    if (other.GetObject().Layer() == kCrushLayer && playerScript) {
        playerScript->Kill();
        engine::Log::Info("Must Die here");
    }
    engine::Log::Info("Inside of something");
}

ENGINE_CLASS(SuffocationLogic, engine::Behaviour) { FIELD(playerScript); }
