// A fire spirit: flies straight ahead along x for timeLive seconds; a hit sends it back to its
// start, inactive, ready to be sent out again.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Vector.h"

class FireEvil : public engine::Behaviour, public ICanTakeDamage {
public:
    float speed = 5;
    /// +1 flying right, -1 when its object is turned about the vertical axis.
    float _direction = 1;
    engine::Vec3 old_position;
    SoundManager::Clip showUpSound;
    SoundManager::Clip deadSound;
    float timeLive = 5;  ///< Seconds until it is removed for good.

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
