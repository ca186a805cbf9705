// Cycles a sprite renderer through pictures at a steady rate (torch flames, swaying flowers).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class SimpleAnimation : public engine::Behaviour {
public:
    /// Its own sprite renderer when unset.
    engine::Ref<engine::SpriteRenderer> ownerSpriteRenderer;
    /// Seconds each picture shows.
    float ratePerSprite = 0.1f;
    std::vector<engine::Asset<engine::Sprite>> spriters;
    /// The picture shown next.
    int currentPos = 0;

    /// Shows the next picture (called by name on the timer).
    void ChangeSprite();

protected:
    void Start() override;
};
