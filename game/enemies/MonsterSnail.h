// A snail on the older enemy base: on its last-but-one hit it withdraws into its shell, shakes
// a second before coming out, and comes out with all its hits back.
#pragma once

#include "enemies/EnemyAI.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}

class MonsterSnail : public EnemyAI {
public:
    engine::Ref<engine::Animator> anim;
    /// Seconds in the shell.
    float timeBackToAlive = 3;

    void HitEvent() override;
    void Dead() override;

protected:
    void Start() override;

private:
    engine::Routine Shell();
};
