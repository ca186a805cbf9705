// Small levels built in code for moving platforms and reactive ground: a layer for actors, one
// for ground and one for platforms, actors that move through Controller2D, and a stand-in hero.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/ICombatHero.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "level/PlatformControllerNEW.h"
#include "physics/Controller2D.h"
#include "support/LogCapture.h"

namespace platform_world {

using engine::Vec2;
using engine::Vec3;

constexpr float kDt = engine::kHeadlessFrameTime;
constexpr int kActors = 8;
constexpr int kGround = 9;
constexpr int kPlatforms = 10;

/// Where a component's object stands.
inline Vec3 At(const engine::Component& c) { return c.GetTransform().Position(); }

/// The hero as level objects see it: it records the forces given to it.
class StandInHero : public engine::Behaviour, public ICombatHero {
public:
    float vx = 0;
    std::vector<Vec2> forces;
    bool IsPlaying() const override { return true; }
    float VerticalVelocity() const override { return 0; }
    float HorizontalVelocity() const override { return vx; }
    bool IsWallSliding() const override { return false; }
    bool PassesKillZones() const override { return false; }
    void SetForce(Vec2 force, bool) override { forces.push_back(force); }
    engine::Object& HeroObject() override { return GetObject(); }
};

class PlatformWorld : public testing::Test {
protected:
    PlatformWorld() {
        engine::Prefs::SetStore(nullptr);
        world.Layers().SetName(kActors, "Player");
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kPlatforms, "Platform");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    /// Frames of `seconds` of game time, to the nearest frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    engine::Object* Box(const std::string& name, Vec2 centre, Vec2 size, int layer) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(centre);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->Refresh();
        return o;
    }
    engine::Object* Solid(const std::string& name, Vec2 centre, Vec2 size) { return Box(name, centre, size, kGround); }

    /// A unit box moving through Controller2D against ground and platforms.
    Controller2D* Actor(Vec2 centre, const std::string& name = "Actor", Vec2 size = {1, 1}) {
        engine::Object* o = Box(name, centre, size, kActors);
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = {(1u << kGround) | (1u << kPlatforms)};
        return c;
    }

    /// A 3 x 0.5 platform at `centre` travelling through `local` waypoints, released at once
    /// with no waits.
    PlatformControllerNEW* Platform(Vec2 centre, std::vector<Vec3> local, float speed = 3, Vec2 size = {3, 0.5f}) {
        engine::Object* o = Box("Platform", centre, size, kPlatforms);
        auto* p = o->AddComponent<PlatformControllerNEW>();
        p->passengerMask = {(1u << kActors) | (1u << kPlatforms)};
        p->localWaypoints = std::move(local);
        p->speed = speed;
        p->waitTime = 0;
        return p;
    }

    static float Bottom(const Controller2D& c) { return c.boxcollider->Bounds().min.y; }
    static float Top(const Controller2D& c) { return c.boxcollider->Bounds().max.y; }
    static float Left(const Controller2D& c) { return c.boxcollider->Bounds().min.x; }
    static float Right(const Controller2D& c) { return c.boxcollider->Bounds().max.x; }
    static engine::Bounds2D BoundsOf(const engine::Component& c) {
        return c.GetObject().GetComponent<engine::BoxCollider2D>()->Bounds();
    }

    engine::World world;
    testing_support::LogCapture log;
};

}  // namespace platform_world
