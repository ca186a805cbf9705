// What the standalone walker does with the things around it that it only knows by their
// contracts: a crushing hitter kills it outright, and its path follower stops when it dies.
#include <gtest/gtest.h>

#include <functional>

#include "EnemyWorld.h"
#include "contracts/ICrushesEnemies.h"
#include "contracts/IPathFollower.h"
#include "enemies/EnemyGrounded.h"
#include "level/Block.h"

namespace enemy_test {
namespace {

// Crusher differs from PlainHitter only by ICrushesEnemies, so when one kills and the other does
// not, the contract is the cause and not the mere presence of a component.
class PlainHitter : public engine::Behaviour {};
class Crusher : public engine::Behaviour, public ICrushesEnemies {};

/// A path follower that only records that it was set up.
class StubFollower : public engine::Behaviour, public IPathFollower {
public:
    void Init(float, float, const std::vector<Vec3>&, bool) override {}
};

class WalkerPeers : public EnemyWorld {
protected:
    WalkerPeers() {
        Play();
        Floor(-40, 40);
    }
    EnemyGrounded& Make() {
        engine::Object* o = world.CreateObject("Walker");
        // The object stays inactive while it is put together, so EnemyGrounded first becomes
        // active with its trigger box, kinematic body and controller already filled in.
        o->SetActive(false);
        o->SetLayer(kEnemies);
        o->GetTransform().SetPosition({0, 0.5f, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {0.8f, 1};
        box->isTrigger = true;
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = Mask({kGround});
        c->boxcollider = box;
        o->AddComponent<EnemyGrounded>();
        o->SetActive(true);
        return *o->GetComponent<EnemyGrounded>();
    }
};

TEST_F(WalkerPeers, OnlyACrushingHitterKillsItWithAPinprick) {
    struct Case {
        const char* what;
        std::function<void(engine::Object&)> equip;
        bool dies;
    };
    const Case cases[] = {
        {"no hitter component", [](engine::Object&) {}, false},
        {"a plain behaviour", [](engine::Object& o) { o.AddComponent<PlainHitter>(); }, false},
        {"any crusher", [](engine::Object& o) { o.AddComponent<Crusher>(); }, true},
        {"the bumped block", [](engine::Object& o) { o.AddComponent<::Block>(); }, true},
    };
    // Each case gets a fresh walker and hitter. Make() puts every walker at the same spot, so the
    // old pair is destroyed and a frame run before the next case begins.
    for (const Case& c : cases) {
        EnemyGrounded& e = Make();
        Frames(1);
        engine::Object* hitter = world.CreateObject("Hitter");
        c.equip(*hitter);
        // One point is a hit the walker survives in the first two cases, so a death in the last
        // two comes from who hit it and not from the amount.
        e.TakeDamage(1, {0, 0}, hitter, {0, 0, 0});
        EXPECT_EQ(e.isDead(), c.dies) << c.what;
        // Health drops by exactly one even when the walker is crushed. A dead walker can therefore
        // still have health left, and isDead() is what tells the two apart.
        EXPECT_FLOAT_EQ(e.currentHealth, e.health - 1) << c.what;
        world.Destroy(&e.GetObject());
        world.Destroy(hitter);
        Frames(1);
    }
}

TEST_F(WalkerPeers, DyingRemovesItsPathFollowersAndNothingElse) {
    EnemyGrounded& e = Make();
    engine::Object& body = e.GetObject();
    // Two followers are added because a removal that stopped at the first one found would pass
    // with a single follower. PlainHitter is the bystander that must stay.
    body.AddComponent<StubFollower>();
    body.AddComponent<StubFollower>();
    body.AddComponent<PlainHitter>();
    Frames(1);
    e.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    Frames(1);
    // This also proves that both followers were there to begin with, without which the empty list
    // after the deadly hit would mean nothing.
    ASSERT_EQ(body.GetComponents<IPathFollower>().size(), 2u) << "a hit it survives keeps its path";
    e.TakeDamage(1000, {0, 0}, nullptr, {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(body.GetComponents<IPathFollower>().empty());
    EXPECT_NE(body.GetComponent<PlainHitter>(), nullptr);
    EXPECT_NE(body.GetComponent<EnemyGrounded>(), nullptr);
}

}  // namespace
}  // namespace enemy_test
