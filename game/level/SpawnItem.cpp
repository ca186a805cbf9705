// The launch happens in the start pass, after whoever created it had its say.
#include "level/SpawnItem.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

void SpawnItem::Start() {
    rig = GetComponent<engine::Rigidbody2D>();
    if (rig)
        rig->SetVelocity({engine::Random::Range(minForce.x, maxForce.x), engine::Random::Range(minForce.y, maxForce.y)});
    else
        engine::Log::Warning("SpawnItem needs a Rigidbody2D on its object to fly", &GetObject());
    GetWorld().Destroy(&GetObject(), timeToLive);
}

ENGINE_CLASS(SpawnItem, engine::Behaviour) {
    FIELD(timeToLive);
    FIELD(minForce);
    FIELD(maxForce);
    VALUE(velocity, [](const SpawnItem& s) { return s.rig ? s.rig->Velocity() : engine::Vec2{}; });
}
