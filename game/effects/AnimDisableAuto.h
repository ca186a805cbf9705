// A pooled one-shot effect that switches itself off when its clip has played, at a random size
// and, optionally, with a random picture.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/animation/Animator.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class AnimDisableAuto : public engine::Behaviour {
public:
    /// Its own animator when unset.
    engine::Ref<engine::Animator> anim;
    /// The clip whose length is the effect's life.
    std::string clipName = "clipTrigger";
    engine::Vec2 minScale{0.5f, 0.5f};
    engine::Vec2 maxScale{1, 1};
    /// Pictures to choose from for `SpriteRandom`.
    std::vector<engine::Asset<engine::Sprite>> RandomSprite;
    engine::Ref<engine::SpriteRenderer> SpriteRandom;
    /// The local scale it was made with (its z is kept).
    engine::Vec3 oriSize{1, 1, 1};

    /// Switches the object off (called by name when the clip is over).
    void Disable();

protected:
    void Awake() override;
    void OnEnable() override;
};
