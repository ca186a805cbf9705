// A thrown stone: flies straight where it was aimed, or homes on the hero, and breaks when hit.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class ChasingStone : public engine::Behaviour, public ICanTakeDamage {
public:
    float speedMin = 2;
    float speedMax = 3;
    /// Drawn from [speedMin, speedMax] when it starts.
    float speed = 0;
    /// The flight direction; (0, 0) until aimed, then unit length.
    engine::Vec2 direction{0, 0};
    engine::Ref<engine::Object> ExplosionFx;
    SoundManager::Clip destroySound;
    /// Home on the hero (needs isChasingPlayer too).
    bool isUseRadar = false;
    bool isChasingPlayer = true;

    /// Aims at the hero shifted by (XOffset, YOffset) and chooses homing; call before it runs.
    void Init(float YOffset, float XOffset, bool useRadar);
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Object> player_;
};
