// The boss stone.
#include "bosses/ChasingStone.h"

#include "bosses/BossParts.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {
// Moves a stone by speed times frame time, either along a fixed direction or toward the hero's
// present position. Init sets the direction and the homing choice; Start then finds the hero,
// draws the speed and supplies a direction if there is none yet. One hit of any strength breaks
// the stone.
constexpr float kBreakVolume = 0.7f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

// The vertical offset is the first argument. A stone at (0, 5) aimed at a hero at (3, 1) with no
// offset gets the direction (0.6, -0.8). Without a hero the direction stays as it was.
void ChasingStone::Init(float YOffset, float XOffset, bool useRadar) {
    if (ICombatHero* hero = boss::Hero(GetWorld())) {
        const engine::Vec2 aim = Flat(hero->HeroObject().GetTransform().Position()) + engine::Vec2{XOffset, YOffset};
        direction = (aim - Flat(GetTransform().Position())).Normalized();
    }
    isUseRadar = useRadar;
}

void ChasingStone::Start() {
    ICombatHero* hero = boss::Hero(GetWorld());
    if (hero) player_ = &hero->HeroObject();
    // A zero direction means nobody has aimed the stone, so a direction set earlier is kept.
    if (hero && direction.x == 0 && direction.y == 0)
        direction = (Flat(hero->HeroObject().GetTransform().Position()) - Flat(GetTransform().Position())).Normalized();
    speed = engine::Random::Range(speedMin, speedMax);
}

void ChasingStone::Update() {
    const float step = speed * engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    // Should the hero's object disappear, a homing stone goes on along its stored direction, which
    // homing does not update.
    if (const engine::Object* player = player_.Get(); player && isChasingPlayer && isUseRadar)
        t.SetPosition(boss::StepToward(t.Position(), player->GetTransform().Position(), step));
    else
        t.TranslateLocal(engine::Vec3{direction.x, direction.y, 0} * step);
}

void ChasingStone::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* /*instigator*/,
                              engine::Vec3 /*hitPoint*/) {
    // The effect is an object of its own, so it outlasts the stone's deactivation.
    if (ExplosionFx) GetWorld().Instantiate(*ExplosionFx, GetTransform().Position(), engine::Quat::Identity());
    SoundManager::PlaySfx(destroySound, kBreakVolume);
    GetObject().SetActive(false);
}

ENGINE_CLASS(ChasingStone, engine::Behaviour) {
    FIELD(speedMin);
    FIELD(speedMax);
    FIELD(direction);
    FIELD(ExplosionFx);
    FIELD(destroySound);
    FIELD(isUseRadar);
    FIELD(isChasingPlayer);
    VALUE(speed);
}
