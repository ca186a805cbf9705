// A small headless world with helpers that place colliders for the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Fixture base: every test gets its own world, so objects, layer rules and clock changes never
// carry over. The helpers add no Rigidbody2D; a test that needs one adds it itself.
class PhysicsScene : public testing::Test {
protected:
    engine::World world;
    // Must stay below world, since members are initialised in declaration order and this reference
    // is taken from it.
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();

    // Layer and position are set before the caller adds a collider, so the collider starts out in
    // its final place.
    engine::Object* Make(const std::string& name, engine::Vec2 at, int layer = 0) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        return o;
    }
    engine::BoxCollider2D* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size, int layer = 0) {
        auto* box = Make(name, at, layer)->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        // The size is a plain field written after the component was added, hence the explicit
        // refresh.
        box->Refresh();
        return box;
    }
    engine::CircleCollider2D* Circle(const std::string& name, engine::Vec2 at, float radius, int layer = 0) {
        auto* circle = Make(name, at, layer)->AddComponent<engine::CircleCollider2D>();
        circle->radius = radius;
        circle->Refresh();
        return circle;
    }
    // Points are relative to the object's position.
    engine::PolygonCollider2D* Polygon(const std::string& name, engine::Vec2 at, std::vector<engine::Vec2> points) {
        auto* polygon = Make(name, at)->AddComponent<engine::PolygonCollider2D>();
        polygon->points = std::move(points);
        polygon->Refresh();
        return polygon;
    }
    /// Runs frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(world.GetClock().fixedDeltaTime);
    }
    // Keeps the order and any repeats, so comparing the result also checks sorting and double
    // hits.
    static std::vector<std::string> Names(const std::vector<engine::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.object->Name());
        return out;
    }
};

}  // namespace physics_test
