// A creature moved by other components (a piranha jumping on its path) that any hit kills.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class MonsterUpDown : public engine::Behaviour, public ICanTakeDamage {
public:
    engine::Ref<engine::Object> destroyFX;
    SoundManager::Clip deadSound;

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
};
