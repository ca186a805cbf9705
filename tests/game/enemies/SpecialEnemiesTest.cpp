// The self-contained enemies: the spider's drop and climb, the hit-and-hide cycle, the flyer's
// sweep and contact damage, the hopper at a wall and the chase vehicle's run out and back.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyWorld.h"
#include "enemies/EnemyHitAndHide.h"
#include "enemies/EnemyJumping.h"
#include "enemies/EnemySpider.h"
#include "enemies/SimpleChasePlayer.h"
#include "enemies/SimpleFlyingEnemy.h"
#include "engine/physics/Physics2D.h"

namespace enemy_test {
namespace {

// Shared ground for the enemies below: the game is in play, and the helpers build a sleeping body
// and a sensor for it. No floor is laid here, so a test or fixture that needs one adds it.
class Special : public EnemyWorld {
protected:
    Special() { Play(); }
    /// An inactive enemy body on "Enemies": configure its component, then wake it.
    engine::Object* Body(const std::string& name, Vec2 at, Vec2 size = {0.8f, 0.8f}) {
        engine::Object* o = Block(at, size, kEnemies, true);
        o->SetName(name);
        // The body sleeps while the caller adds and sets components, so the enemy sees its final
        // settings when it wakes. A caller that forgets SetActive(true) tests an enemy that never
        // runs.
        o->SetActive(false);
        // A kinematic body is moved by its enemy's code and not by the physics step.
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        return o;
    }
    CheckTargetHelper* Sensor(engine::Object* o, float distance) {
        auto* s = o->AddComponent<CheckTargetHelper>();
        s->targetLayer = Mask({kPlayer});
        // A circle looks in all directions, so the same helper serves a spider watching below it
        // and a mole with the hero on either side.
        s->checkTargetType = CheckTargetHelper::CheckTargetType::Circle;
        s->radius = distance;
        return s;
    }
    float Y(const engine::Component& c) const { return c.GetTransform().Position().y; }
    float X(const engine::Component& c) const { return c.GetTransform().Position().x; }
};

// The thread is 3 long, from 5 down to 2. Counted from the start, the spider is down at 0.2 s,
// leaves the bottom at 1.2 s, is back up at 1.7 s and drops again at 2.2 s. The waits below add up
// to checks at about 0.27, 1.17, 1.52, 1.82 and 2.42 s, so changing one of them shifts all that
// follow.
TEST_F(Special, ASpiderDropsToTheEndOfItsThreadWaitsClimbsBackAndGoesOn) {
    engine::Object* o = Body("Spider", {0, 5});
    auto* s = o->AddComponent<EnemySpider>();
    o->SetActive(true);
    Frames(1);
    EXPECT_NEAR(s->downPoint.y, 2, 1e-5f);
    // Down at 5 threads per second: 0.2 s.
    Seconds(0.25f);
    EXPECT_NEAR(Y(*s), 2, 1e-4f) << "at the bottom";
    Seconds(0.9f);
    EXPECT_NEAR(Y(*s), 2, 1e-4f) << "waits 1 s at the bottom";
    Seconds(0.35f);
    EXPECT_GT(Y(*s), 2.3f) << "climbing at 2 threads per second";
    EXPECT_LT(Y(*s), 5);
    Seconds(0.3f);
    EXPECT_NEAR(Y(*s), 5, 1e-4f) << "back at the top after 0.5 s of climb";
    Seconds(0.6f);
    EXPECT_LT(Y(*s), 5) << "and down again after 0.5 s at the top";
}

TEST_F(Special, AWatchingSpiderHangsUntilItSeesTheHeroThenNeverStops) {
    StandInHero& hero = Hero({20, 0});
    engine::Object* o = Body("Spider", {0, 5});
    auto* s = o->AddComponent<EnemySpider>();
    s->attackType = EnemySpider::AttackType::DetectPlayer;
    // From y = 5 a radius of 3 reaches down to 2, where the hero is put later; at x = 20 it is far
    // outside.
    Sensor(o, 3);
    o->SetActive(true);
    Seconds(2);
    EXPECT_FALSE(s->isMoving);
    EXPECT_NEAR(Y(*s), 5, 1e-5f);
    MoveHero(hero, {0, 2});
    Frames(2);
    EXPECT_TRUE(s->isMoving);
    MoveHero(hero, {20, 0});
    // A full round takes 2.2 s, so 4 s carry the spider past its top again with no hero in sight,
    // the place where it could have stopped.
    Seconds(4);
    EXPECT_TRUE(s->isMoving) << "the hero gone, it still goes up and down";
}

TEST_F(Special, AKilledSpiderLeavesItsThreadFallsAndGoes) {
    engine::Object* o = Body("Spider", {0, 5});
    auto* s = o->AddComponent<EnemySpider>();
    o->SetActive(true);
    Frames(1);
    engine::Ref<engine::Object> body = o;
    s->TakeDamage(60, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(s->isDead);
    EXPECT_FALSE(o->GetComponent<engine::BoxCollider2D>()->Enabled());
    // The spider may be anywhere on its thread when it is killed, so the fall is measured from
    // there and not from a fixed height.
    const float at = Y(*s);
    Seconds(1);
    EXPECT_LT(Y(*s), at - 1) << "it falls";
    // The time since the kill is now 1.6 s. From here on only the Ref may be asked, since the
    // spider itself is gone.
    Seconds(0.6f);
    EXPECT_FALSE(body) << "gone 1.5 s after";
}

class HitAndHide : public Special {
protected:
    HitAndHide() {
        Floor(-20, 20);
        engine::Object* o = Body("Mole", {0, 0.4f});
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = Mask({kGround});
        c->boxcollider = o->GetComponent<engine::BoxCollider2D>();
        Sensor(o, 6);
        mole = o->AddComponent<EnemyHitAndHide>();
        mole->showRandomMin = mole->showRandomMax = 1.5f;
        o->SetActive(true);
    }
    // The collider stands for being shown: the mole switches it off to hide, which also keeps hits
    // away from it.
    bool Shown() const { return mole->col->Enabled(); }
    EnemyHitAndHide* mole = nullptr;
};

// From the moment the hero is seen, the mole is up until 2 s, hidden until 3.5 s, then up again.
// The checks fall at about 1.9, 2.1, 3.4 and 3.7 s, each close to one of these changes.
TEST_F(HitAndHide, HiddenUntilTheHeroComesShownTwoSecondsThenHiddenForItsRandomWhile) {
    Seconds(1);
    EXPECT_FALSE(Shown());
    const Vec3 at = mole->GetTransform().Position();
    EXPECT_FALSE(world.GetSystem<engine::Physics2D>().OverlapCircle({at.x, at.y}, 0.3f, engine::QueryFilter(Mask({kEnemies}))))
        << "hidden, nothing can touch it";
    StandInHero& hero = Hero({3, 0});
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(mole->isAttacking);
    Seconds(1.9f);
    EXPECT_TRUE(Shown()) << "0.5 s up plus 1.5 s throwing";
    Seconds(0.2f);
    EXPECT_FALSE(Shown());
    // The hero changes sides while the mole is hidden but stays within the sensor's 6 units, so
    // the mole comes up again and has to turn.
    MoveHero(hero, {-3, 0});
    Seconds(1.3f);
    EXPECT_FALSE(Shown()) << "hidden for 1.5 s whatever it sees";
    Seconds(0.3f);
    EXPECT_TRUE(Shown()) << "then up again";
    Seconds(0.5f);
    // An unturned mole has a y rotation of exactly 0, so any other value means it has turned.
    EXPECT_FALSE(mole->GetTransform().Rotation().y == 0) << "turned to face the hero on its left";
    mole->TakeDamage(60, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(mole->isDead) << "shown, it can be hit";
}

class Flyer : public Special {
protected:
    // The controller gets its mask and collider before the object wakes, because the flyer moves
    // through it from its first frame.
    SimpleFlyingEnemy& Bat(Vec2 at) {
        engine::Object* o = Body("Bat", at);
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = Mask({kGround});
        c->boxcollider = o->GetComponent<engine::BoxCollider2D>();
        auto* bat = o->AddComponent<SimpleFlyingEnemy>();
        o->SetActive(true);
        return *bat;
    }
};

// One crossing of 6 units at 5 per second takes 1.2 s, so the 12 s watched hold about ten of them.
// The start at (0, 10) is the middle of both ranges: x from -3 to 3 and y from 7 to 13.
TEST_F(Flyer, SweepsSixUnitsWideAtFivePerSecondAndEasesSixUnitsUpAndDown) {
    SimpleFlyingEnemy& bat = Bat({0, 10});
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    int turnsY = 0;
    bool up = bat.isMovingTop;
    for (int i = 0; i < 60 * 12; ++i) {
        Frames(1);
        minX = std::fmin(minX, X(bat));
        maxX = std::fmax(maxX, X(bat));
        minY = std::fmin(minY, Y(bat));
        maxY = std::fmax(maxY, Y(bat));
        // A change of isMovingTop counts as one vertical turn. Two turns mean that both the upper
        // and the lower limit were reached.
        if (bat.isMovingTop != up) ++turnsY, up = bat.isMovingTop;
    }
    EXPECT_NEAR(minX, -3, 0.1f);
    EXPECT_NEAR(maxX, 3, 0.1f);
    EXPECT_NEAR(minY, 7, 0.1f);
    EXPECT_NEAR(maxY, 13, 0.1f);
    EXPECT_GE(turnsY, 2) << "it reverses within 0.1 of each limit";
}

TEST_F(Flyer, TouchingItCostsThirtyAtMostEveryFifthOfASecondButNotWhileHiding) {
    world.Layers().SetName(20, "HidingZone");
    SimpleFlyingEnemy& bat = Bat({0, 1});
    // Without speed the bat stays where it overlaps the hero, so the contact lasts and only the
    // pause between hits limits their number.
    bat.speedX = bat.speedY = 0;
    StandInHero& hero = Hero({0, 0});
    Seconds(1);
    const size_t inASecond = hero.hits.size();
    // One hit per 0.2 s makes 5 in a second; one more or less is allowed for where the frames
    // fall.
    EXPECT_GE(inASecond, 4u);
    EXPECT_LE(inASecond, 6u);
    for (int d : hero.hits) EXPECT_EQ(d, 30);
    // Only the layer changes, not the position: the two still overlap, so the missing hits are due
    // to the hiding layer alone.
    hero.GetObject().SetLayer(20);
    Seconds(1);
    EXPECT_EQ(hero.hits.size(), inASecond) << "hidden";
}

TEST_F(Special, AHopperThatMeetsAWallHopsBackAtItsNextJump) {
    Floor(-20, 20);
    Block({3, 2}, {1, 4});  // a wall whose left face is at x = 2.5
    engine::Object* o = world.CreateObject("Frog");
    o->SetActive(false);
    o->SetLayer(kEnemies);
    o->GetTransform().SetPosition({0, 0.3f, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {0.6f, 0.6f};
    box->isTrigger = true;
    o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* c = o->AddComponent<Controller2D>();
    c->collisionMask = Mask({kGround});
    c->boxcollider = box;
    auto* frog = o->AddComponent<EnemyJumping>();
    frog->attackType = ATTACKTYPE::NONE;
    frog->startAction = STARTACTION::STAND;
    // The frog has no animator, so each hop is started by hand through AnimJump; 1.5 s is time
    // enough to land before the next.
    frog->waitMin = frog->waitMax = 0.5f;
    o->SetActive(true);
    Frames(2);
    for (int hop = 0; hop < 3; ++hop) {
        frog->AnimJump();  // what the "jump" clip's event does
        Seconds(1.5f);
    }
    EXPECT_LT(frog->direction.x, 0) << "turned back at the wall";
    // The wall's face is at 2.5 and half the frog's width is 0.3, so its centre can't pass 2.2
    // without entering the wall.
    EXPECT_LT(X(*frog), 2.2f);
    const float before = X(*frog);
    frog->AnimJump();
    Seconds(1.5f);
    EXPECT_LT(X(*frog), before - 1) << "hopping left now";
    EXPECT_TRUE(frog->IsGrounded());
}

TEST_F(Special, AKilledHopperStopsAndGoesInsteadOfLyingThereForever) {
    Floor(-20, 20);
    engine::Object* o = world.CreateObject("Frog");
    o->SetActive(false);
    o->SetLayer(kEnemies);
    o->GetTransform().SetPosition({0, 0.3f, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {0.6f, 0.6f};
    box->isTrigger = true;
    auto* c = o->AddComponent<Controller2D>();
    c->collisionMask = Mask({kGround});
    c->boxcollider = box;
    auto* frog = o->AddComponent<EnemyJumping>();
    frog->attackType = ATTACKTYPE::NONE;
    frog->startAction = STARTACTION::STAND;
    o->SetActive(true);
    Frames(2);
    engine::Ref<engine::Object> body = o;
    frog->TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(frog->isDead());
    // A clip may still send its event after the death, so the jump has to be refused inside
    // AnimJump.
    frog->AnimJump();
    EXPECT_FLOAT_EQ(frog->velocity.y, 0) << "a dead hopper does not hop";
    Seconds(1.6f);
    EXPECT_FALSE(body);
}

class Chase : public Special {
protected:
    // The end point is set while the cart sleeps, so it is there when the cart wakes. The cart
    // starts at x = 0, which is also where it must park.
    SimpleChasePlayer& Cart(float speed, float endX) {
        engine::Object* end = world.CreateObject("End");
        end->GetTransform().SetPosition({endX, 0, 0});
        engine::Object* o = world.CreateObject("Cart");
        o->SetActive(false);
        auto* cart = o->AddComponent<SimpleChasePlayer>();
        cart->speed = speed;
        cart->endPoint = end;
        o->SetActive(true);
        return *cart;
    }
};

TEST_F(Chase, DrivesToItsEndTurnsBackAndParksWhereItStarted) {
    struct Case {
        const char* name;
        float speed;
        float frame;
    };
    // At 80 units per second and 20 frames per second the cart moves 4 units in one step, so it
    // can jump right over its end or its start. It must notice that it has passed them, not wait
    // to land on them.
    for (const Case& k : {Case{"steady", 10, kDt}, Case{"fast on slow frames", 80, 1 / 20.0f}}) {
        SimpleChasePlayer& cart = Cart(k.speed, 20);
        engine::Ref<engine::Object> o = &cart.GetObject();
        float farthest = 0;
        int frames = 0;
        // Parking switches the cart off, which ends the loop. The limit of 2000 frames stops a
        // cart that never comes home from hanging the test.
        while (o->ActiveSelf() && frames++ < 2000) {
            world.Step(k.frame);
            farthest = std::fmax(farthest, X(cart));
        }
        EXPECT_FALSE(o->ActiveSelf()) << k.name << ": parked";
        // The tolerance is one step plus 0.5: about 0.67 for the steady case and 4.5 for the fast
        // one.
        EXPECT_NEAR(farthest, 20, k.speed * k.frame + 0.5f) << k.name;
        EXPECT_NEAR(X(cart), 0, k.speed * k.frame + 0.5f) << k.name << ": back at the start";
        world.Destroy(o.Get());
        Frames(1);
    }
}

TEST_F(Chase, OutsidePlayItStandsStill) {
    // The fixture has already put the game in play, so the state is set back before the cart
    // wakes.
    game->State = GameManager::GameState::Waiting;
    SimpleChasePlayer& cart = Cart(10, 20);
    Seconds(1);
    EXPECT_FLOAT_EQ(X(cart), 0);
    Play();
    Seconds(1);
    // One second at 10 units per second gives 10, halfway to the end at 20, so no turn can blur
    // the result.
    EXPECT_NEAR(X(cart), 10, 0.3f);
}

}  // namespace
}  // namespace enemy_test
