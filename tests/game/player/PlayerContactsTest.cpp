// What the hero's trigger touches is reached through the contracts: trigger objects hear the
// contact, a scroll is collected on the first touch, a pick-up on every step inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/IItemType.h"
#include "contracts/IScrollItem.h"
#include "contracts/TriggerEvent.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "support/HeroAnimator.h"

namespace {

// The components are created inside the world and have no link to the test, so they report through
// this shared log. It outlives each case and has to be cleared before the next one.
std::vector<std::string> heard;

class Lever : public TriggerEvent {
public:
    void OnContactPlayer() override { heard.push_back("OnContactPlayer"); }
};
class Scroll : public engine::Behaviour, public IScrollItem {
public:
    void Collect() override { heard.push_back("Scroll.Collect"); }
};
class Coin : public engine::Behaviour, public IItemType {
public:
    void Collect() override { heard.push_back("Coin.Collect"); }
};

// Holding a function pointer instead of an object lets each case attach its own component type to
// an object that exists only once the test runs.
struct ContactCase {
    const char* name;
    engine::Component* (*add)(engine::Object&);
    bool stay;  // false: the trigger is entered
    const char* expected;
};

// Each instantiation has the same signature whatever T is, so its address fits ContactCase::add;
// the returned T* converts to the base pointer.
template <class T>
engine::Component* Add(engine::Object& o) {
    return o.AddComponent<T>();
}

class PlayerContacts : public testing::TestWithParam<ContactCase> {
protected:
    PlayerContacts() {
        heard.clear();
        engine::Object* o = world.CreateObject("Hero");
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
        o->AddComponent<Controller2D>();
        o->AddComponent<engine::Animator>()->SetController(testing_support::HeroAnimatorController());
        hero = o->AddComponent<Player>();
        // The hero gets one step to start up before isPlaying is set by hand, because no flow
        // manager is here to begin play.
        world.Step(1.0f / 60);
        hero->isPlaying = true;
    }

    engine::World world;
    Player* hero = nullptr;
};

TEST_P(PlayerContacts, ReachTheTouchedObjectThroughItsContract) {
    const ContactCase& c = GetParam();
    engine::Object* touched = world.CreateObject(c.name);
    auto* area = touched->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    c.add(*touched);
    // Calling one handler once, without stepping the world, means exactly one contact is under
    // test.
    if (c.stay)
        hero->OnTriggerStay2D(*area);
    else
        hero->OnTriggerEnter2D(*area);
    // Joining the log also catches repeats: a coin collected twice would read "Coin.Collect
    // Coin.Collect" and fail the comparison.
    std::string joined;
    for (const std::string& h : heard) joined += (joined.empty() ? "" : " ") + h;
    EXPECT_EQ(joined, c.expected);

    heard.clear();
    // Both handlers are tried here whichever one the case names, with the same touched object, so
    // isPlaying is the sole difference.
    hero->isPlaying = false;  // nothing is touched before play or after it
    hero->OnTriggerEnter2D(*area);
    hero->OnTriggerStay2D(*area);
    EXPECT_TRUE(heard.empty());
}

// Each contract appears once per handler, which pins both where it is heard and where it must be
// silent: levers and scrolls on entry, coins while staying.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerContacts,
                         testing::Values(ContactCase{"LeverEntered", &Add<Lever>, false, "OnContactPlayer"},
                                         ContactCase{"LeverStayed", &Add<Lever>, true, ""},
                                         ContactCase{"ScrollEntered", &Add<Scroll>, false, "Scroll.Collect"},
                                         ContactCase{"ScrollStayed", &Add<Scroll>, true, ""},
                                         ContactCase{"CoinEntered", &Add<Coin>, false, ""},
                                         ContactCase{"CoinStayed", &Add<Coin>, true, "Coin.Collect"}),
                         [](const testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

}  // namespace
