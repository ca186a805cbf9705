// Stand-ins shared by the small fixture worlds that build fights in code: a layer mask from
// layer numbers, the hero as attackers see it, and a drop table that counts its rolls.
#pragma once

#include <initializer_list>
#include <vector>

#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "contracts/IDropTable.h"
#include "engine/Layers.h"
#include "engine/World.h"

namespace testing_support {

inline engine::LayerMask Mask(std::initializer_list<int> layers) {
    engine::LayerMask m;
    for (int l : layers) m.bits |= 1u << l;
    return m;
}

/// The hero as enemies and bosses see it: it records the damage of each hit and each push, and a
/// push becomes its velocity. Tests set `playing`, `grounded` and `velocity` to pose it.
class StandInHero : public engine::Behaviour, public ICombatHero, public ICanTakeDamage {
public:
    bool playing = true;
    bool grounded = true;
    engine::Vec2 velocity{};
    std::vector<int> hits;
    std::vector<engine::Vec2> pushes;
    bool IsPlaying() const override { return playing; }
    float VerticalVelocity() const override { return velocity.y; }
    float HorizontalVelocity() const override { return velocity.x; }
    bool IsWallSliding() const override { return false; }
    bool PassesKillZones() const override { return false; }
    void SetForce(engine::Vec2 force, bool) override {
        pushes.push_back(force);
        velocity = force;
    }
    engine::Object& HeroObject() override { return GetObject(); }
    bool IsGrounded() override { return grounded; }
    void TakeDamage(int damage, engine::Vec2, engine::Object*, engine::Vec3) override { hits.push_back(damage); }
};

/// A drop table that counts its rolls.
class CountingDrops : public engine::Behaviour, public IDropTable {
public:
    int rolls = 0;
    void SpawnItem() override { ++rolls; }
};

}  // namespace testing_support
