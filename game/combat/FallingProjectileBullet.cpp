// Building and releasing the falling row.
#include "combat/FallingProjectileBullet.h"

#include "combat/FallingProjectileBulletBullet.h"
#include "engine/World.h"

// Builds a horizontal row of bullets centred on this object and later releases them together. Init
// must come before Start, which reads the count, spacing and delay once; Action then hands each
// surviving bullet its speed and this object as owner.
void FallingProjectileBullet::Init(int count, float wait, float fallSpeed, float spacing) {
    numberBullet = count;
    delay = wait;
    speed = fallSpeed;
    space = spacing;
}

void FallingProjectileBullet::Start() {
    engine::Transform& t = GetTransform();
    // Moves half the row's width left first: 4 bullets 1.5 apart shift by 2.25 and stand at -2.25,
    // -0.75, 0.75 and 2.25.
    t.TranslateLocal({-space * static_cast<float>(numberBullet - 1) / 2, 0, 0});
    const engine::Vec3 right = t.Right();
    for (int i = 0; bullet && i < numberBullet; ++i) {
        engine::Object* copy =
            GetWorld().Instantiate(*bullet, t.Position() + right * (space * static_cast<float>(i)), engine::Quat::Identity());
        if (auto* b = copy->GetComponent<FallingProjectileBulletBullet>()) bullets.emplace_back(b);
    }
    Invoke("Action", delay);
}

void FallingProjectileBullet::Action() {
    // A bullet destroyed during the wait leaves an empty handle and is skipped.
    for (const auto& b : bullets)
        if (FallingProjectileBulletBullet* live = b.Get()) live->Action({0, -1}, speed, &GetObject());
}

ENGINE_CLASS(FallingProjectileBullet, engine::Behaviour) {
    FIELD(bullet);
    FIELD(speed);
    FIELD(delay);
    FIELD(space);
    FIELD(numberBullet);
    METHOD(Action);
}
