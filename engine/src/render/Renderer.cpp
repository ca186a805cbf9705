// Renderers join the render module's list while enabled on an active object.
#include "engine/render/Renderer.h"

#include "engine/World.h"
#include "engine/render/RenderModule.h"

namespace engine {

ENGINE_ENUM(Material, Normal, White, Additive);

ENGINE_CLASS(Renderer, engine::Component) {
    FIELD(sortingLayer);
    FIELD(sortingOrder);
    FIELD(material);
}

void Renderer::OnEnable() { GetWorld().GetSystem<RenderModule>().Add(*this); }

void Renderer::OnDisable() {
    if (auto* module = GetWorld().FindSystem<RenderModule>()) module->Remove(*this);
}

}  // namespace engine
