// A lever that starts and stops one moving platform each time it is hit.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/animation/Animator.h"

class PlatformControllerNEW;

class PlatformControllerSwitcher : public engine::Behaviour, public ICanTakeDamage {
public:
    SoundManager::Clip sound;
    engine::Ref<PlatformControllerNEW> targetControl;
    bool isStop = true;
    engine::Ref<engine::Animator> anim;

    /// Any hit toggles the platform; the damage itself is ignored.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;
};
