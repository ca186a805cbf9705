// Launch, contact test and the record of which projectile is delivering a hit.
#include "combat/Projectile.h"

#include <vector>

#include "combat/SimpleProjectile.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

namespace {
// Sets a projectile's flight values at launch, sorts what it runs into, and lets a damage receiver
// ask which projectile is hitting it. CheckContacts casts from lastPosition to the present
// position and passes each hit to one of the virtual hooks. A damage call is wrapped in a
// HitScope, which puts an entry on a stack shared by all projectiles; DeliveredBy searches that
// stack while the call runs.
struct Delivery {
    Projectile* projectile;
    const engine::Object* instigator;
};
std::vector<Delivery>& Deliveries() {
    static std::vector<Delivery> deliveries;
    return deliveries;
}
}  // namespace

Projectile::HitScope::HitScope(Projectile& projectile, const engine::Object* instigator) {
    Deliveries().push_back({&projectile, instigator});
}

// Scopes must end in the reverse order of their creation, because this drops the newest entry
// without checking whose it is.
Projectile::HitScope::~HitScope() { Deliveries().pop_back(); }

Projectile* Projectile::DeliveredBy(const engine::Object* instigator) {
    if (!instigator) return nullptr;
    if (auto* own = instigator->GetComponent<Projectile>()) return own;
    const auto& deliveries = Deliveries();
    // Newest first: when one hit sets off another with the same instigator, the inner projectile
    // is the one returned.
    for (auto it = deliveries.rbegin(); it != deliveries.rend(); ++it)
        if (it->instigator == instigator) return it->projectile;
    return nullptr;
}

// The destructor is pure virtual, but subclass destructors still call it, so it needs a body.
Projectile::~Projectile() = default;

void Projectile::Initialize(engine::Object* owner, engine::Vec2 direction, engine::Vec2 initialVelocity,
                            bool powerBullet, bool useRadar, int damage, float speed) {
    isPower = powerBullet;
    if (damage >= 0) Damage = damage;
    if (speed > 0) {
        originalSpeed = Speed;
        Speed = speed;
        newSpeed = true;
    } else if (newSpeed) {
        Speed = originalSpeed;
        newSpeed = false;
    }
    GetTransform().SetRight({direction.x, direction.y, 0});
    Owner = owner;
    if (useRadar) Invoke("SetUseRadarDelay", 0.3f);
    Direction = direction;
    InitialVelocity = initialVelocity;
    // A launcher may hand out an instance still in flight: its next contact segment starts here.
    lastPosition = Position2D();
    OnInitialized();
}

// Re-activated from the pool at a new place: never cast across the jump from the old one.
void Projectile::OnEnable() { lastPosition = Position2D(); }

void Projectile::Start() { lastPosition = Position2D(); }

// The next cast begins where this frame's movement ended, so the segments join without a gap.
void Projectile::LateUpdate() { lastPosition = Position2D(); }

engine::Vec2 Projectile::Position2D() const {
    const engine::Vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

void Projectile::CheckContacts() {
    const engine::Vec2 now = Position2D();
    if (now == lastPosition) return;
    const std::vector<engine::RaycastHit2D> hits =
        GetWorld().GetSystem<engine::Physics2D>().LinecastAll(lastPosition, now, engine::QueryFilter(LayerCollision));
    for (const engine::RaycastHit2D& hit : hits) {
        engine::Object& other = *hit.object;
        const auto* bullet = other.GetComponent<SimpleProjectile>();
        // Projectiles of one owner do not end each other: darts of the same fan go to
        // OnCollideOwner, which does nothing in the base.
        if (bullet && bullet->Owner == Owner.Get()) {
            OnCollideOwner();
            continue;
        }
        auto* receiver = other.GetComponent<ICanTakeDamage>();
        // A projectile counts as an obstacle even if it can take damage, so bullets of different
        // owners meet in OnCollideOther and no TakeDamage call is made here.
        if (!receiver || other.GetComponent<Projectile>()) OnCollideOther(hit);
        else OnCollideTakeDamage(hit, *receiver);
    }
}

ENGINE_CLASS(Projectile, engine::Behaviour) {
    FIELD(Speed);
    FIELD(Damage);
    FIELD(LayerCollision);
    FIELD(Owner);
    FIELD(Direction);
    FIELD(InitialVelocity);
    FIELD(isPower);
    FIELD(isUseRadar);
    FIELD(isDetect);
    FIELD(radarRadius);
    FIELD(target);
    FIELD(originalSpeed);
    FIELD(newSpeed);
    FIELD(lastPosition);
    METHOD(SetUseRadarDelay);
}
