// Dart stocks, the throw rate and the release of a throw's darts.
#include "combat/RangeAttack.h"

#include "contracts/ICombatHero.h"
#include "combat/Projectile.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"

namespace {
// Turns a throw request into darts in two stages. Fire checks stock and cooldown, charges the
// stock and starts DelayAttack, which waits and then takes darts from the pool, places them,
// initializes them and switches them on. Facing, position and wall sliding are read after the
// wait, so they reflect the hero at the release, not at the request. Normal and power throws share
// nextFire, so either one holds back the other.
constexpr float kFanStep = 0.1f;

bool DartsLimited() {
    // Without a DefaultValue instance the stock counts as limited.
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    return !defaults || !defaults->defaultBulletMax;
}
}  // namespace

void RangeAttack::Start() { extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower("dart")); }

bool RangeAttack::Fire(bool power) {
    const float now = engine::Time::GameTime();
    if (power) {
        if (GlobalValue::powerBullet() <= 0 || now < nextFire) return false;
        nextFire = now + fireRate;
        GlobalValue::powerBullet(GlobalValue::powerBullet() - 1);
    } else {
        const bool limited = DartsLimited();
        const GameManager* game = GameManager::Instance.Get();
        const bool freeDarts = game && game->hideGUI;
        if (limited && GlobalValue::Bullets() <= 0 && !freeDarts) return false;
        if (now < nextFire) return false;
        nextFire = now + fireRate;
        // The charge is per throw, not per dart: a spread of three still costs one.
        if (limited) GlobalValue::Bullets(GlobalValue::Bullets() - 1);
    }
    StartRoutine(DelayAttack(fireDelay, power));
    return true;
}

engine::Routine RangeAttack::DelayAttack(float time, bool powerBullet) {
    co_await engine::Wait(time);
    engine::Transform& self = GetTransform();
    const ICombatHero* hero = ICombatHero::On(GetObject());
    const bool wallSliding = hero && hero->IsWallSliding();
    engine::Vec2 direction{self.LocalScale().x > 0 ? 1.f : -1.f, 0};
    // One flip covers both conditions; an inverted thrower on a wall is not turned back again.
    if (inverseDirection || wallSliding) direction.x = -direction.x;

    engine::Vec3 at = FirePoint ? FirePoint->Position() : self.Position();
    // On a wall the darts start at the hero's own x but keep the fire point's height.
    if (wallSliding) at.x = self.Position().x;
    at.z = 0;

    const int count = powerBullet ? speadBullet : normalSpeadBullet;
    const engine::Ref<engine::Object>& dart = powerBullet ? ProjectilePower : Projectile;
    for (int i = 0; i < count; ++i) {
        // The offset adds to the previous y, so the darts alternate around the centre line: five
        // darts get y = 0, 0.1, -0.1, 0.2, -0.2.
        direction.y += static_cast<float>(i) * kFanStep * (i % 2 == 1 ? 1.f : -1.f);
        if (!dart) continue;
        // The instance is switched on only at the end of the loop body, so that OnEnable already
        // sees the new position and starts the contact segment there.
        engine::Object* instance = GetWorld().Pool().Take(*dart, false);
        auto* flight = instance ? instance->GetComponent<::Projectile>() : nullptr;
        if (!flight) continue;
        instance->GetTransform().SetPosition(at);
        flight->Initialize(&GetObject(), direction, {0, 0}, powerBullet, powerBullet && useTrack,
                           (powerBullet ? powerDamage : normalDamage) + extraDamage, bulletSpeed);
        instance->SetActive(true);
    }
    SoundManager::PlaySfx(soundAttack);
}

ENGINE_CLASS(RangeAttack, engine::Behaviour) {
    FIELD(FirePoint);
    FIELD(standToFire);
    FIELD(standTime);
    FIELD(fireDelay);
    FIELD(fireRate);
    FIELD(inverseDirection);
    FIELD(bulletSpeed);
    FIELD(extraDamage);
    FIELD(normalSpeadBullet);
    FIELD(Projectile);
    FIELD(normalDamage);
    FIELD(useTrack);
    FIELD(speadBullet);
    FIELD(ProjectilePower);
    FIELD(powerDamage);
    FIELD(nextFire);
    FIELD(soundAttack);
}
