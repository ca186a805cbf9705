// A swimmer moved by other components (an eel on its loop) that any hit kills.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class FishAI : public engine::Behaviour, public ICanTakeDamage {
public:
    engine::Ref<engine::Object> DestroyEffect;
    SoundManager::Clip deadSound;
    float deadSoundVolume = 0.5f;

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
};
