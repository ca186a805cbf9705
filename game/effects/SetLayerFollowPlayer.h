// Keeps sprites and particles sorted with the hero: their sorting layer is the hero's layer name.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

class SetLayerFollowPlayer : public engine::Behaviour {
public:
    /// Collected when it starts: this object's and every child's renderers, shown or hidden.
    std::vector<engine::Ref<engine::SpriteRenderer>> listSpriteRenderer;
    std::vector<engine::Ref<engine::ParticleSystem>> listParticle;

protected:
    void Start() override;
    void Update() override;
};
