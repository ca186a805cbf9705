// A flying creature on the older enemy base: it patrols until the hero enters its detection
// area, then chases the hero through the air for the rest of its life.
#pragma once

#include <string>

#include "enemies/EnemyAI.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

class BirdAI : public EnemyAI {
public:
    bool chasePlayer = true;
    float chaseSpeed = 3;
    /// The bird aims this far above the hero's position.
    float offsetPlayerY = 0.5f;
    /// Closer than this the bird hangs where it is.
    float finishDistance = 0.5f;
    engine::Ref<engine::Animator> animator;
    /// Animator triggers for a hit and the death; "n/a" sets none.
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";
    /// +1 when the bird is right of the hero (it faces left), else -1.
    float _directionFace = 1;

    bool isChasing() const { return isChasing_; }
    void isChasing(bool chasing) { isChasing_ = chasing; }

    void HitEvent() override;
    void Dead() override;

protected:
    void LateUpdate() override;

private:
    void Chase();

    bool isChasing_ = false;
};
