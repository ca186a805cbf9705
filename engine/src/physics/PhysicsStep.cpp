// One physics step: Box2D, motion written back, then collision and trigger events delivered.
#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "physics/PhysicsWorld.h"

namespace engine::detail {
namespace {

constexpr float kDegPerRad = 57.2957795f;

PhysicsWorld::PairKey KeyOf(const Collider2D& x, const Collider2D& y) {
    return std::minmax(x.CreationOrder(), y.CreationOrder());
}

int LayerOf(const Collider2D& c) { return c.GetObject().Layer(); }

Vec2 VelocityOf(const Collider2D& c) {
    Rigidbody2D* rb = c.AttachedRigidbody();
    return rb ? rb->Velocity() : Vec2{};
}

// Calls `call` on every component of the collider's object that implements I, disabled ones
// included; nothing while the object is inactive. Components are listed first because a
// handler may add more.
template <class I, class Call>
void Deliver(Collider2D& receiver, Call call) {
    Object& object = receiver.GetObject();
    if (!object.ActiveInHierarchy()) return;
    std::vector<I*> handlers;
    for (const auto& component : object.Components())
        if (auto* h = dynamic_cast<I*>(component.get())) handlers.push_back(h);
    for (I* h : handlers) call(*h);
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    PrepareStep();
    for (auto& [key, pair] : collisionPairs) pair.enteredThisStep = false;
    world.Step(dt, 8, 3);
    WriteBack();
    QueueStays();
    TriggerPass();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies) {
        BodyBinding& bb = *rb->binding_;
        if (bb.body->GetType() == b2_staticBody) continue;
        Vec2 position = ToVec(bb.body->GetPosition());
        float angle = bb.body->GetAngle();
        if (position == bb.placement.position && angle == bb.placement.angle) continue;
        Transform& t = rb->GetTransform();
        t.SetPosition({position.x, position.y, t.Position().z});
        // Turn about world z by what the body turned, keeping any mirror turn about y.
        if (angle != bb.placement.angle)
            t.SetRotation(Quat::AngleAxis((angle - bb.placement.angle) * kDegPerRad, {0, 0, 1}) * t.Rotation());
        bb.placement.position = position;
        bb.placement.angle = angle;
        PlaceRiders(*rb);
    }
    // A body under a moved body sees its parent change: capture after every write.
    for (Rigidbody2D* rb : bodies) rb->binding_->cache.Capture(rb->GetTransform(), nullptr);
}

// --- Collisions ---------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers are handled by the trigger pass, never by Box2D contacts. A flag written since
    // the sensor was last synced counts too: a contact begins only once both agree.
    Collider2D& ca = *ColliderOf(a);
    Collider2D& cb = *ColliderOf(b);
    if (a->IsSensor() || b->IsSensor() || ca.isTrigger || cb.isTrigger) return false;
    return owner.matrix_.Collides(LayerOf(ca), LayerOf(cb));
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    CollisionPair& pair = collisionPairs[KeyOf(*a, *b)];
    if (pair.touching++ > 0) return;
    bool flipped = a->CreationOrder() > b->CreationOrder();
    if (flipped) std::swap(a, b);
    pair.a = a;
    pair.b = b;
    pair.enteredThisStep = true;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    pair.point = ToVec(manifold.points[0]);
    pair.normal = ToVec(flipped ? -manifold.normal : manifold.normal);
    collisionEvents.push_back({Phase::Enter, pair.a, pair.b, pair.point, pair.normal});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    // No sensor check: a fixture turned into a trigger ends the contacts it began as a solid.
    auto it = collisionPairs.find(KeyOf(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB())));
    if (it == collisionPairs.end() || --it->second.touching > 0) return;
    collisionEvents.push_back({Phase::Exit, it->second.a, it->second.b, it->second.point, it->second.normal});
    collisionPairs.erase(it);
}

void PhysicsWorld::QueueStays() {
    std::vector<PairKey> seen;
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        auto it = collisionPairs.find(KeyOf(*a, *b));
        if (it == collisionPairs.end()) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        it->second.point = ToVec(manifold.points[0]);
        it->second.normal = ToVec(a == it->second.a.Get() ? manifold.normal : -manifold.normal);
        if (!it->second.enteredThisStep) seen.push_back(it->first);
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    for (const PairKey& key : seen) {
        const CollisionPair& pair = collisionPairs[key];
        collisionEvents.push_back({Phase::Stay, pair.a, pair.b, pair.point, pair.normal});
    }
}

// --- Triggers -----------------------------------------------------------------------------------

void PhysicsWorld::TriggerPass() {
    std::vector<std::pair<PairKey, Pair>> now;
    std::vector<Collider2D*> resensed;  // colliders near a body whose isTrigger was written
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    // Every counted pair has a body on at least one side, so searching around the fixtures of
    // bodies finds them all (usually far fewer than the static trigger zones).
    for (Rigidbody2D* body : bodies)
        for (b2Fixture* f = body->binding_->body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* rider = ColliderOf(f);
            const b2Transform& xf = f->GetBody()->GetTransform();
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, 0);
            auto visit = [&](int32 proxyId) {
                auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
                Collider2D* other = ColliderOf(proxy->fixture);
                if (other->binding_->sensor != other->isTrigger) resensed.push_back(other);
                if (other == rider || !(rider->isTrigger || other->isTrigger)) return true;
                if (body == other->binding_->body) return true;
                if (!owner.matrix_.Collides(LayerOf(*rider), LayerOf(*other))) return true;
                if (CoreDistance(*f->GetShape(), 0, xf, *proxy->fixture->GetShape(), proxy->childIndex,
                                 proxy->fixture->GetBody()->GetTransform()) > kTouch)
                    return true;
                bool riderFirst = rider->CreationOrder() < other->CreationOrder();
                now.push_back({KeyOf(*rider, *other), riderFirst ? Pair{rider, other} : Pair{other, rider}});
                return true;
            };
            struct Query {
                decltype(visit)& fn;
                bool QueryCallback(int32 id) { return fn(id); }
            } query{visit};
            broadPhase.Query(&query, box);
        }
    // Box2D pairs them again at the next step with the new flag.
    for (Collider2D* c : resensed) SyncSensor(*c);
    auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::sort(now.begin(), now.end(), byKey);
    now.erase(std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
              now.end());

    // Walk both sorted lists: only before = exit, both = stay, only now = enter.
    size_t i = 0, j = 0;
    while (i < triggerPairs.size() || j < now.size()) {
        bool takeOld = j == now.size() || (i < triggerPairs.size() && triggerPairs[i].first < now[j].first);
        bool takeNew = i == triggerPairs.size() || (j < now.size() && now[j].first < triggerPairs[i].first);
        if (takeOld) {
            triggerEvents.push_back({Phase::Exit, triggerPairs[i].second.a, triggerPairs[i].second.b, {}, {}});
            ++i;
        } else if (takeNew) {
            triggerEvents.push_back({Phase::Enter, now[j].second.a, now[j].second.b, {}, {}});
            ++j;
        } else {
            triggerEvents.push_back({Phase::Stay, now[j].second.a, now[j].second.b, {}, {}});
            ++i, ++j;
        }
    }
    triggerPairs = std::move(now);
}

// --- Delivery -----------------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
    // Handlers may end more contacts (removing colliders or bodies): those exits join the queue.
    for (size_t i = 0; i < collisionEvents.size(); ++i) {
        Event e = collisionEvents[i];
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;
        auto send = [&](Collider2D& self, Collider2D& other, Vec2 normalTowardsSelf) {
            Collision2D collision{&other, &self, other.AttachedRigidbody(), e.point, normalTowardsSelf,
                                  VelocityOf(other) - VelocityOf(self)};
            Deliver<ICollisionHandler>(self, [&](ICollisionHandler& h) {
                if (e.phase == Phase::Enter) h.OnCollisionEnter2D(collision);
                else if (e.phase == Phase::Stay) h.OnCollisionStay2D(collision);
                else h.OnCollisionExit2D(collision);
            });
        };
        send(*a, *b, -e.normal);
        send(*b, *a, e.normal);
    }
    collisionEvents.clear();

    std::vector<Event> events;
    events.swap(triggerEvents);
    for (const Event& e : events) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;
        auto send = [&](Collider2D& self, Collider2D& other) {
            Deliver<ITriggerHandler>(self, [&](ITriggerHandler& h) {
                if (e.phase == Phase::Enter) h.OnTriggerEnter2D(other);
                else if (e.phase == Phase::Stay) h.OnTriggerStay2D(other);
                else h.OnTriggerExit2D(other);
            });
        };
        send(*a, *b);
        send(*b, *a);
    }
}

}  // namespace engine::detail
