// A creature hanging on a spring from an anchor, its line drawn to the anchor; dropped when the
// hero comes near, it swings. Any hit kills it (and scores): it is thrown up and goes a second
// later.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"

class MonsterIV : public engine::Behaviour, public ICanTakeDamage {
public:
    SoundManager::Clip soundDead;
    engine::Ref<engine::Object> deadFx;
    int scoreRewarded = 200;
    /// The anchor the line is drawn from.
    engine::Ref<engine::Transform> linePoint;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<engine::Rigidbody2D> rig;

    bool isDead() const { return isDead_; }

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool isDead_ = false;
};
