// A row of bullets that appears above the arena, waits, then falls all at once.
#pragma once

#include <vector>

#include "contracts/IFallingRow.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class FallingProjectileBulletBullet;

class FallingProjectileBullet : public engine::Behaviour, public IFallingRow {
public:
    /// One bullet of the row (a template carrying a FallingProjectileBulletBullet).
    engine::Ref<engine::Object> bullet;
    float speed = 10;
    /// Between the row's appearance and its fall, seconds.
    float delay = 1;
    /// Horizontal spacing of the bullets.
    float space = 1.5f;
    int numberBullet = 4;
    std::vector<engine::Ref<FallingProjectileBulletBullet>> bullets;

    /// Sets the row up before it is built (its first frame).
    void Init(int numberBullet, float delay, float speed, float space) override;
    /// Releases every bullet of the row (called by name after the delay).
    void Action();

protected:
    void Start() override;
};
