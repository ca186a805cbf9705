// The spare is made when the guarded object starts, before anything has changed it.
#include "triggers/RespawnObjGuard.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"

void RespawnObjGuard::Start() {
    engine::Object& self = GetObject();
    engine::Transform* parent = self.GetTransform().Parent();
    engine::Object* spare = GetWorld().InstantiateInactive(self, parent);
    spare->GetTransform().SetPosition(self.GetTransform().Position());
    spare->GetTransform().SetRotation(engine::Quat::Identity());
    spare->SetName(self.Name());
    _cloneOwner = spare;
}

void RespawnObjGuard::IOnRespawn() {
    if (engine::Object* spare = _cloneOwner.Get()) spare->SetActive(true);
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(RespawnObjGuard, engine::Behaviour) { VALUE(_cloneOwner); }
