// The creatures' older enemy base: lives counted in hits or health, grenades kill at once.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "contracts/IGrenadeFuse.h"
#include "enemies/EnemyAI.h"

namespace enemy_test {
namespace {

// It adds nothing to the base, so the tests see EnemyAI's own behaviour.
class Creature : public EnemyAI {};
ENGINE_CLASS(Creature, EnemyAI) {}

// Its fuse does nothing. The object counts as a grenade merely by having a component with this
// interface.
class GrenadeMark : public engine::Behaviour, public IGrenadeFuse {
public:
    void Init(float, int, float, bool) override {}
};

class EnemyAIWorld : public EnemyWorld {
protected:
    EnemyAIWorld() {
        Play();
        Floor(-10, 10);
    }
    Creature& Make(EnemyAI::HealthType type, int hits, float health) {
        engine::Object* o = world.CreateObject("Creature");
        // The object is inactive while it is put together, so the creature wakes with its
        // collider, controller and life settings in place.
        o->SetActive(false);
        o->GetTransform().SetPosition({0, 0.5f, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = Mask({kGround});
        c->boxcollider = box;
        auto* creature = o->AddComponent<Creature>();
        creature->healthType = type;
        creature->maxHitToKill = hits;
        creature->health = health;
        o->SetActive(true);
        Frames(1);
        return *creature;
    }
};

struct LifeCase {
    const char* name;
    EnemyAI::HealthType type;
    int damage;
    // Zero marks a creature that must outlive every hit, since a real count starts at one.
    int hitsToDie;  // 0: never
};
class Life : public EnemyAIWorld, public testing::WithParamInterface<LifeCase> {};

TEST_P(Life, DiesOnTheRightHit) {
    const LifeCase& c = GetParam();
    Creature& e = Make(c.type, 3, 100);
    int hits = 0;
    // The limit of five ends the loop for the immortal creature and leaves the others room to fail
    // by dying late.
    for (; hits < 5 && !e.isDead(); ++hits) {
        e.TakeDamage(c.damage, {0, 0}, nullptr, {0, 0, 0});
        // The wait lets the pause after a hit pass before the next one. Health then goes 100, 60,
        // 20, -20, which is death on the third hit.
        Seconds(0.4f);
    }
    if (c.hitsToDie == 0)
        EXPECT_FALSE(e.isDead()) << c.name;
    else
        EXPECT_EQ(hits, c.hitsToDie) << c.name;
}
INSTANTIATE_TEST_SUITE_P(Table, Life,
                         testing::Values(LifeCase{"three hits, whatever the damage", EnemyAI::HealthType::HitToKill, 1, 3},
                                         LifeCase{"health 100 in hits of 40", EnemyAI::HealthType::HealthAmount, 40, 3},
                                         LifeCase{"immortal", EnemyAI::HealthType::Immortal, 500, 0}));

TEST_F(EnemyAIWorld, AGrenadeKillsOnTheFirstHitAndTheBodyGoesASecondLater) {
    // Three hits are needed normally, so a death on the first can only come from the grenade.
    Creature& e = Make(EnemyAI::HealthType::HitToKill, 3, 0);
    engine::Ref<engine::Object> body = &e.GetObject();
    engine::Object* grenade = world.CreateObject("Grenade");
    grenade->AddComponent<GrenadeMark>();
    e.TakeDamage(1, {0, 0}, grenade, {0, 0, 0});
    EXPECT_TRUE(e.isDead());
    EXPECT_FALSE(e.isPlaying()) << "the hit pause";
    Seconds(0.4f);
    EXPECT_FALSE(e.GetObject().GetComponent<engine::BoxCollider2D>()->Enabled());
    // This brings the total to 1.5 s: the short hit pause and then the second for which the body
    // remains.
    Seconds(1.1f);
    EXPECT_FALSE(body);
}

TEST_F(EnemyAIWorld, ItTurnsAroundAtAWall) {
    // The wall stands to the left because the creature sets off that way. It has two seconds to
    // reach it and turn.
    Block({-3, 1}, {1, 2});
    Creature& e = Make(EnemyAI::HealthType::HitToKill, 1, 0);
    Seconds(2);
    EXPECT_GT(e._direction.x, 0) << "started left, met the wall, turned";
    // A negative x scale means facing right, so the picture has turned along with the direction.
    EXPECT_LT(e.GetTransform().LocalScale().x, 0);
}

}  // namespace
}  // namespace enemy_test
