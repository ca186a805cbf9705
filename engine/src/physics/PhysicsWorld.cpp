// Keeping Box2D in step with the components: membership, fixtures, transforms and fields.
#include "physics/PhysicsWorld.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine::detail {
namespace {

// Mirrors bodies, colliders and springs into a Box2D world and keeps both sides in step. A
// collider puts its fixtures on the nearest body at or above it, or on a static body of its own
// when there is none. Syncing compares cached transforms and fields, updates placements and the
// grid at once, and lists moved Box2D bodies as stale for Flush to move later. Code that reads
// Box2D positions therefore has to flush first; PrepareStep syncs movement, body fields and sensor
// flags, then flushes and connects springs.
constexpr float kSlop = b2_linearSlop;

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

Placement2D PlacementOf(const Transform& t) { return Placement2D::Of(Affine2::Of(t.LocalToWorld())); }

// Removes the entry at `index` by moving the last one into its place.
template <class T, class IndexOf>
void SwapRemove(std::vector<T*>& list, size_t index, IndexOf indexOf) {
    list[index] = list.back();
    // The moved entry must learn its new index, or its own removal later would take out another
    // one. If the removed entry is itself the last, both writes change nothing that matters and
    // pop_back drops it.
    indexOf(*list[index]) = index;
    list.pop_back();
}

// Shoelace formula: the unit square sums to 2 and gives 1. The absolute value makes the winding
// irrelevant.
float Area(const std::vector<b2Vec2>& p) {
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) sum += b2Cross(p[i], p[(i + 1) % p.size()]);
    return std::fabs(sum) * 0.5f;
}

// Box2D asserts on slivers and welded corners: such pieces become a segment along their
// longest extent, or nothing when they are a point.
void AddConvex(b2Body& body, b2FixtureDef def, const std::vector<b2Vec2>& corners, std::vector<b2Fixture*>& out) {
    // With these start values, a list of fewer than two corners fails both tests below and adds no
    // fixture.
    float closest = b2_maxFloat, farthest = 0;
    size_t fa = 0, fb = 0;
    for (size_t i = 0; i < corners.size(); ++i)
        for (size_t j = i + 1; j < corners.size(); ++j) {
            float d = b2Distance(corners[i], corners[j]);
            closest = std::min(closest, d);
            if (d > farthest) farthest = d, fa = i, fb = j;
        }
    // With Box2D's default slop of 0.005, corners must be more than 0.01 apart. A box of 1 by
    // 0.008 fails that and becomes a segment along its diagonal.
    if (corners.size() >= 3 && closest > 2 * kSlop && Area(corners) > kSlop * kSlop * 4) {
        b2PolygonShape polygon;
        polygon.Set(corners.data(), static_cast<int32>(corners.size()));
        def.shape = &polygon;
        out.push_back(body.CreateFixture(&def));
    } else if (farthest > kSlop) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[fa], corners[fb]);
        def.shape = &edge;
        out.push_back(body.CreateFixture(&def));
    }
}

}  // namespace

// Searches the collider's own object first, then its ancestors. A Rigidbody2D that has no Box2D
// body at the moment is passed over, which RemoveBody relies on when it attaches riders again.
Rigidbody2D* NearestBody(const Collider2D& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (const auto& component : t->GetObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && PhysicsWorld::Binding(*rb).body) return rb;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(Physics2D& o, World& s) : owner(o), scene(s) {
    world.SetAllowSleeping(false);
    world.SetContactFilter(this);
    world.SetContactListener(this);
    b2BodyDef def;
    // A default definition gives a static body at the origin, so for a spring without a connected
    // body the connected anchor is a point in world space.
    groundBody = world.CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (never normally) must not point into it.
    for (Collider2D* c : colliders) *c->binding_ = ColliderBinding{};
    for (Rigidbody2D* rb : bodies) *rb->binding_ = BodyBinding{};
    for (SpringJoint2D* j : joints) j->joint_ = nullptr;
}

// --- Membership ---------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    b.world = this;
    b.live = true;
    b.slot.collider = &c;
    b.listIndex = colliders.size();
    colliders.push_back(&c);
    Attach(c);
    // Data loaders and scripts set the fields of a collider just added: look again at the next sync.
    Mark(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    if (!b.live) return;
    // Has to come before the body pointers are cleared, because DestroyFixtures uses them to find
    // the body that holds the fixtures.
    DestroyFixtures(c);
    // Destroying a fixture makes Box2D recompute the mass from the remaining ones, so the
    // component's mass is set again.
    if (b.body) ApplyMass(*b.body);
    if (b.ownBody) world.DestroyBody(b.ownBody);
    b.ownBody = nullptr;
    b.body = nullptr;
    b.live = false;
    b.world = nullptr;
    if (b.marked) std::erase(marked, &c);
    // A body's flush clears its riders' flags but leaves them listed: erase whatever the flag says.
    std::erase(staleColliders, &c);
    b.marked = b.stale = false;
    SwapRemove(colliders, b.listIndex, [](Collider2D& x) -> size_t& { return x.binding_->listIndex; });
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    BodyBinding& bb = *rb.binding_;
    // Set before any collider is attached, since BuildFixtures makes the shapes relative to this
    // placement.
    bb.placement = PlacementOf(rb.GetTransform());
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(bb.placement.position);
    def.angle = bb.placement.angle;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.fixedRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    bb.body = world.CreateBody(&def);
    bb.cache.Capture(rb.GetTransform(), nullptr);
    bb.appliedMass = -1;
    bb.listIndex = bodies.size();
    bodies.push_back(&rb);
    // Colliders already on the object or below it move onto the new body.
    for (Collider2D* c : rb.GetObject().GetComponentsInChildren<Collider2D>(true))
        if (c->binding_->live && NearestBody(*c) == &rb) Attach(*c);
    // BuildFixtures has already done this for each attached collider; the call here covers a body
    // without any.
    ApplyMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.body) return;
    // Box2D destroys a body's joints along with it, which would leave joint_ pointing at freed
    // memory.
    DisconnectJoints(rb);
    std::vector<Collider2D*> riders;
    for (Collider2D* c : rb.GetObject().GetComponentsInChildren<Collider2D>(true))
        if (c->binding_->live && c->binding_->body == &rb) {
            DestroyFixtures(*c);
            c->binding_->body = nullptr;
            riders.push_back(c);
        }
    world.DestroyBody(bb.body);
    bb.body = nullptr;
    std::erase(staleBodies, &rb);
    bb.stale = false;
    SwapRemove(bodies, bb.listIndex, [](Rigidbody2D& x) -> size_t& { return x.binding_->listIndex; });
    // Done only now that bb.body is null: NearestBody then skips this body and finds one further
    // up, or none, in which case the collider gets a body of its own.
    for (Collider2D* c : riders) Attach(*c);
}

void PhysicsWorld::AddJoint(SpringJoint2D& j) {
    joints.push_back(&j);
    Flush();  // the spring's length is measured between Box2D bodies
    Connect(j);
}

void PhysicsWorld::RemoveJoint(SpringJoint2D& j) {
    if (j.joint_) world.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    // The rest length is measured again when the spring is next added, if autoConfigureDistance is
    // set.
    j.measured_ = false;
    std::erase(joints, &j);
}

// --- Fixtures -----------------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    // The old fixtures must go while b.body still names their old host, so this precedes the
    // assignment below.
    DestroyFixtures(c);
    Rigidbody2D* rb = NearestBody(c);
    b.body = rb;
    if (rb) {
        if (b.ownBody) world.DestroyBody(b.ownBody);
        b.ownBody = nullptr;
        // The chain ends below the body, so the body's own movement does not count as a change of
        // the collider.
        b.cache.Capture(c.GetTransform(), &rb->GetTransform());
    } else {
        if (!b.ownBody) {
            b2BodyDef def;
            b.ownBody = world.CreateBody(&def);
        }
        b.cache.Capture(c.GetTransform(), nullptr);
    }
    BuildFixtures(c);
}

// Takes the fixtures off whichever body holds them and the collider out of the grid. On a
// collider's first attach both body pointers are null, but then there are no fixtures and the loop
// never uses them.
void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    b2Body* body = b.body ? b.body->binding_->body : b.ownBody;
    for (b2Fixture* f : b.fixtures) body->DestroyFixture(f);
    b.fixtures.clear();
    b.boxes.clear();
    grid.Remove(b.slot);
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    DestroyFixtures(c);
    ColliderBinding& b = *c.binding_;
    LocalGeometry geometry;
    c.Describe(geometry);
    b.builtOffset = c.offset;
    b.sensor = c.isTrigger;
    Affine2 world2 = Affine2::Of(c.GetTransform().LocalToWorld());
    // A rider is built against the stored placement, not the body's current transform, so
    // SyncCollider brings that placement up to date first.
    Placement2D frame = b.body ? b.body->binding_->placement : Placement2D::Of(world2);
    b.frame = FrameOf(frame);
    if (b.body) {
        // The body has yet to move in Box2D, so the new fixtures are out of place until the flush.
        if (b.body->binding_->stale) MarkStale(c);
    } else {
        // Without fixtures the body moves for nothing: place it now, before they are made.
        b.builtScale = frame.scale;
        b.frameAngle = frame.angle;
        b.ownBody->SetTransform(b.frame.p, frame.angle);
        b.stale = false;
    }
    // The frame holds no scale, so the scale goes into the shapes. With the frame at (10, 0)
    // unturned and the collider at (12, 0) with scale 2, local point (1, 0) maps to (4, 0), which
    // is 14 in the world.
    Affine2 map = frame.Relative(world2);
    b2Body& body = b.body ? *b.body->binding_->body : *b.ownBody;

    b2FixtureDef def;
    // On a dynamic body the density only sets how mass is shared between the shapes; ApplyMass
    // then scales the total to the component's mass.
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const auto& polygon : geometry.polygons) {
        std::vector<b2Vec2> corners;
        for (Vec2 p : polygon) corners.push_back(ToB2(map.Apply(p)));
        AddConvex(body, def, corners, b.fixtures);
    }
    for (const auto& circle : geometry.circles) {
        b2CircleShape shape;
        shape.m_p = ToB2(map.Apply(circle.centre));
        // Box2D has no ellipses, so the larger stretch wins: radius 0.5 under scale (2, 3) becomes
        // 1.5.
        shape.m_radius = circle.radius * map.MaxStretch();
        if (shape.m_radius <= 0) continue;
        def.shape = &shape;
        b.fixtures.push_back(body.CreateFixture(&def));
    }
    for (const auto& [from, to] : geometry.edges) {
        b2Vec2 v1 = ToB2(map.Apply(from)), v2 = ToB2(map.Apply(to));
        if (b2Distance(v1, v2) <= kSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(v1, v2);
        def.shape = &shape;
        b.fixtures.push_back(body.CreateFixture(&def));
    }
    Place(c);
    if (b.body) ApplyMass(*b.body);
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.body || bb.body->GetType() != b2_dynamicBody) return;
    // Starts from the mass the fixtures give, so that repeated calls do not scale an already
    // scaled inertia.
    bb.body->ResetMassData();
    b2MassData data;
    bb.body->GetMassData(&data);
    float wanted = rb.mass > 0 ? rb.mass : 1e-4f;
    // Inertia grows in proportion to mass: fixtures with mass 4 and inertia 2, scaled to a mass of
    // 10, get inertia 5. Without any fixture mass it is 0, which also avoids a division by zero.
    data.I *= data.mass > 0 ? wanted / data.mass : 0;
    data.mass = wanted;
    bb.body->SetMassData(&data);
    // Stores the component's value and not the substitute, so a mass of 0 compares equal at the
    // next sync and is not applied again.
    bb.appliedMass = rb.mass;
}

void PhysicsWorld::Place(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    b.boxes.resize(b.fixtures.size());
    if (b.fixtures.empty()) {
        // A collider whose shapes were all too small to build must not stay findable at its old
        // place.
        grid.Remove(b.slot);
        return;
    }
    // The boxes Box2D would give its proxies at `frame` (polygon skin included).
    for (size_t i = 0; i < b.fixtures.size(); ++i) b.fixtures[i]->GetShape()->ComputeAABB(&b.boxes[i], b.frame, 0);
    b2AABB box = b.boxes[0];
    for (const b2AABB& each : b.boxes) box.Combine(each);
    Grow(box);
    grid.Place(b.slot, box);
}

void PhysicsWorld::PlaceRiders(const Rigidbody2D& rb) {
    const BodyBinding& bb = *rb.binding_;
    b2Transform frame = FrameOf(bb.placement);
    for (b2Fixture* f = bb.body->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D& c = *ColliderOf(f);
        if (f != c.binding_->fixtures.front()) continue;  // once per collider
        c.binding_->frame = frame;
        // When WriteBack calls this, Box2D has already moved the body and only the frames and the
        // grid need updating.
        if (bb.stale) MarkStale(c);
        Place(c);
    }
}

void PhysicsWorld::MoveOwnBody(Collider2D& c, b2Vec2 position, float angle) {
    ColliderBinding& b = *c.binding_;
    // Skips the sine and cosine when the collider only shifted.
    if (angle != b.frameAngle) b.frame.q.Set(angle);
    b.frame.p = position;
    b.frameAngle = angle;
    MarkStale(c);
    Place(c);
}

void PhysicsWorld::MarkStale(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    // The flag decides, not the list: FlushBody can clear it while the collider stays listed, so a
    // collider may be listed twice, and Flush skips entries whose flag is clear.
    if (b.stale) return;
    b.stale = true;
    staleColliders.push_back(&c);
}

void PhysicsWorld::MarkStale(Rigidbody2D& rb) {
    BodyBinding& bb = *rb.binding_;
    if (bb.stale) return;
    bb.stale = true;
    staleBodies.push_back(&rb);
}

void PhysicsWorld::FlushBody(Rigidbody2D& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.stale) return;
    bb.stale = false;
    bb.body->SetTransform(ToB2(bb.placement.position), bb.placement.angle);
    bb.body->SetAwake(true);
    // The riders moved along with their body, so Flush has nothing left to do for them.
    for (b2Fixture* f = bb.body->GetFixtureList(); f; f = f->GetNext()) ColliderOf(f)->binding_->stale = false;
}

void PhysicsWorld::Flush() {
    // Bodies go first, which clears the flags of their riders and leaves colliders with a body of
    // their own for the second loop.
    for (Rigidbody2D* rb : staleBodies) FlushBody(*rb);
    staleBodies.clear();
    for (Collider2D* c : staleColliders) {
        ColliderBinding& b = *c->binding_;
        if (!b.stale) continue;
        b.stale = false;
        if (b.ownBody) b.ownBody->SetTransform(b.frame.p, b.frameAngle);
    }
    staleColliders.clear();
}

void PhysicsWorld::Grow(const b2AABB& box) {
    // An extent with equal corners counts as not set yet and is replaced instead of merged.
    if (extent.lowerBound == extent.upperBound) {
        extent = box;
        return;
    }
    extent.Combine(box);
}

// --- Syncing ------------------------------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    SyncBodyFields(rb);
    SyncBodyPlacement(rb);
    FlushBody(rb);
}

void PhysicsWorld::SyncBodyFields(Rigidbody2D& rb) {
    BodyBinding& bb = *rb.binding_;
    b2Body& body = *bb.body;
    b2BodyType type = ToB2(rb.bodyType);
    if (body.GetType() != type) {
        body.SetType(type);
        // SetType recomputes the mass from the fixtures. The -1 differs from any positive mass, so
        // the check at the end of this method applies the component's mass again; SetFixedRotation
        // below needs the same.
        bb.appliedMass = -1;
        // Its springs connect again, their stiffness taken from the body's new mass.
        DisconnectJoints(rb);
    }
    if (body.GetGravityScale() != rb.gravityScale) body.SetGravityScale(rb.gravityScale);
    if (body.GetLinearDamping() != rb.linearDrag) body.SetLinearDamping(rb.linearDrag);
    if (body.GetAngularDamping() != rb.angularDrag) body.SetAngularDamping(rb.angularDrag);
    if (body.IsFixedRotation() != rb.fixedRotation) {
        body.SetFixedRotation(rb.fixedRotation);
        bb.appliedMass = -1;
    }
    if (bb.appliedMass != rb.mass) ApplyMass(rb);
}

void PhysicsWorld::SyncBodyPlacement(Rigidbody2D& rb) {
    BodyBinding& bb = *rb.binding_;
    const Transform& t = rb.GetTransform();
    PlacementChange change = bb.cache.Compare(t, nullptr);
    if (change == PlacementChange::None) return;
    bool rescaled = false;
    if (change == PlacementChange::Moved) {
        // Only the object's own local position changed, so angle and scale still hold and the
        // riders keep their shapes.
        bb.placement.position = t.Position().XY();
    } else {
        Placement2D p = PlacementOf(t);
        // Scale is built into the riders' shapes, so a new scale means rebuilding them, while a
        // turn or shift only places them anew.
        rescaled = !(p.scale == bb.placement.scale);
        bb.placement = p;
    }
    bb.cache.Capture(t, nullptr);
    // Must precede PlaceRiders, which passes the body's stale flag on to the riders.
    MarkStale(rb);
    PlaceRiders(rb);
    if (rescaled)
        for (Collider2D* c : rb.GetObject().GetComponentsInChildren<Collider2D>(true))
            if (c->binding_->live && c->binding_->body == &rb) BuildFixtures(*c);
}

void PhysicsWorld::SyncSensor(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    if (b.sensor == c.isTrigger) return;
    b.sensor = c.isTrigger;
    for (b2Fixture* f : b.fixtures) {
        f->SetSensor(c.isTrigger);
        // Makes Box2D ask ShouldCollide again, so contacts begun as a solid end and pairs refused
        // as a trigger can form.
        f->Refilter();
    }
}

void PhysicsWorld::SyncCollider(Collider2D& c, bool mayHaveMoved) {
    ColliderBinding& b = *c.binding_;
    SyncSensor(c);
    // Shapes on a body are built relative to it: place the body first.
    if (mayHaveMoved && b.body) SyncBodyPlacement(*b.body);
    const Transform& t = c.GetTransform();
    const Transform* stop = b.body ? &b.body->GetTransform() : nullptr;
    // Without possible movement the walk up the parents is skipped; SyncAll passes false because
    // SyncMoved has just handled movement.
    PlacementChange change = mayHaveMoved ? b.cache.Compare(t, stop) : PlacementChange::None;
    bool edited = !(c.offset == b.builtOffset) || c.ShapeEdited();
    if (change == PlacementChange::None && !edited) return;
    // A changed chain can still lead to the same body, for example with a new object in between.
    // That case falls through to a new capture and a rebuild.
    if (change == PlacementChange::Reparented && NearestBody(c) != b.body) {  // onto or off a body
        Attach(c);
        return;
    }
    if (change != PlacementChange::None) b.cache.Capture(t, stop);
    if (!b.body && !edited) {
        // Moving a collider without a body: the same shapes at a new place.
        if (change == PlacementChange::Moved) return MoveOwnBody(c, ToB2(t.Position().XY()), b.frameAngle);
        Placement2D p = PlacementOf(t);
        // The shapes hold the scale but neither position nor angle, so with the scale unchanged it
        // is enough to move the body.
        if (p.scale == b.builtScale) return MoveOwnBody(c, ToB2(p.position), p.angle);
    }
    BuildFixtures(c);
}

void PhysicsWorld::SyncMoved() {
    scene.TakeMovedTransforms(movedTransforms);
    // The list holds references, so a transform destroyed since it moved comes back as null and is
    // skipped.
    for (const Ref<Transform>& moved : movedTransforms)
        if (Transform* t = moved.Get()) SyncBelow(*t);
    if (marked.empty()) return;
    std::vector<Collider2D*> edited;
    edited.swap(marked);
    for (Collider2D* c : edited) {
        // Cleared before the sync, so that a Mark made during it is listed again rather than lost.
        c->binding_->marked = false;
        SyncCollider(*c, true);
    }
    // A handler of the rebuild may have marked more; keep the list's storage for the next time.
    edited.clear();
    if (marked.empty()) marked.swap(edited);
}

void PhysicsWorld::SyncBelow(Transform& t) {
    // Nothing in an inactive subtree is in the physics world; activation attaches it afresh.
    if (!t.GetObject().ActiveInHierarchy()) return;
    for (const auto& component : t.GetObject().Components()) {
        if (component->IsBehaviour()) continue;  // game logic: neither a collider nor a body
        if (auto* c = dynamic_cast<Collider2D*>(component.get())) {
            if (c->binding_->live) SyncCollider(*c, true);
        } else if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->binding_->body) {
            SyncBodyPlacement(*rb);
        }
    }
    // Children are visited even if this object has no physics component, because its movement
    // carries along any colliders and bodies below.
    for (Transform* child : t.Children()) SyncBelow(*child);
}

void PhysicsWorld::Mark(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    // The flag keeps a collider from being listed twice, and one outside the world is ignored
    // because attaching it builds it afresh.
    if (!b.live || b.marked) return;
    b.marked = true;
    marked.push_back(&c);
}

void PhysicsWorld::PrepareStep() {
    SyncMoved();
    for (size_t i = 0; i < bodies.size(); ++i) SyncBodyFields(*bodies[i]);
    // A collider turned into a trigger (or back) by a plain write ends its solid contacts now.
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        SyncSensor(*ColliderOf(contact->GetFixtureA()));
        SyncSensor(*ColliderOf(contact->GetFixtureB()));
    }
    Flush();
    // Comes after the flush because a spring may measure its rest length between Box2D bodies. It
    // also restores springs dropped when a body changed type.
    ConnectJoints();
}

void PhysicsWorld::SyncAll() {
    SyncMoved();  // bodies placed first: shapes on them are rebuilt relative to them
    // Finds plain writes to the offset, shape or trigger flag on colliders that nobody marked.
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i], false);
    PrepareStep();
}

// --- Springs ------------------------------------------------------------------------------------

void PhysicsWorld::ConnectJoints() {
    for (SpringJoint2D* j : joints)
        if (!j->joint_) Connect(*j);
}

void PhysicsWorld::Connect(SpringJoint2D& j) {
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    if (!own || !own->binding_->body) return;
    // An id with generation 0 means no body was chosen, and the spring holds to the ground body. A
    // chosen body that is gone or not in the world leaves the spring unconnected instead.
    bool hasOther = j.connectedBody.GetId().generation != 0;
    Rigidbody2D* other = j.connectedBody.Get();
    if (hasOther && (!other || !other->binding_->body)) return;
    b2Body* bodyA = own->binding_->body;
    b2Body* bodyB = other ? other->binding_->body : groundBody;
    // The rest length comes from the placement when the spring is first connected after being
    // enabled, even if it then waits for a dynamic body.
    if (j.autoConfigureDistance && !j.measured_) {
        j.distance = b2Distance(bodyA->GetWorldPoint(ToB2(j.anchor)), bodyB->GetWorldPoint(ToB2(j.connectedAnchor)));
        j.measured_ = true;
    }
    // Between two bodies that nothing moves the spring has no mass to act on (Box2D's solver
    // would turn their velocities into NaN): it waits until one of them is dynamic.
    if (bodyA->GetType() != b2_dynamicBody && bodyB->GetType() != b2_dynamicBody) return;

    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToB2(j.anchor);
    def.localAnchorB = ToB2(j.connectedAnchor);
    // Keeps the length above zero when both anchors coincide.
    def.length = std::max(j.distance, kSlop);
    if (j.frequency > 0) {
        b2LinearStiffness(def.stiffness, def.damping, j.frequency, j.dampingRatio, bodyA, bodyB);
    } else {
        // Without a frequency the joint is rigid: equal limits hold the anchors at exactly this
        // length.
        def.minLength = def.maxLength = def.length;
    }
    j.joint_ = world.CreateJoint(&def);
}

void PhysicsWorld::DisconnectJoints(const Rigidbody2D& rb) {
    for (SpringJoint2D* j : joints) {
        if (!j->joint_) continue;
        b2Body* body = rb.binding_->body;
        if (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body) {
            world.DestroyJoint(j->joint_);
            // measured_ stays set, so when ConnectJoints joins the spring again it keeps its rest
            // length instead of measuring the current distance.
            j->joint_ = nullptr;
        }
    }
}

}  // namespace engine::detail
