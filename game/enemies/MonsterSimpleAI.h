// A plain creature on the older enemy base that also plays animator triggers on a hit and on
// its death (a slime, a spitter).
#pragma once

#include <string>

#include "enemies/EnemyAI.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

class MonsterSimpleAI : public EnemyAI {
public:
    engine::Ref<engine::Animator> animator;
    /// Animator triggers for a hit and the death; "n/a" sets none.
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";

    void HitEvent() override;
    void Dead() override;
};
