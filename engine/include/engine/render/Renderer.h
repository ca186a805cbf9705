// The base of everything the render module draws: sorting layer, order in layer and material.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {

namespace detail {
class DrawList;
}

/// How a renderer's pixels reach the screen.
enum class Material {
    Normal,    ///< Alpha blended, tinted by the colour.
    White,     ///< Solid white with the picture's alpha (the hit flash), times the colour's alpha.
    Additive,  ///< Added to what is behind (glows, fire).
};

/// A drawn component. Draw order: sorting layer (by the module's layer table), then order in
/// layer, then depth (greater z is farther, drawn first). Disabled renderers are not drawn.
class Renderer : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Material material = Material::Normal;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Adds this renderer's geometry to the frame.
    virtual void Draw(detail::DrawList& list) const = 0;

private:
    friend class RenderModule;
    std::size_t slot_ = 0;       // index in the module's list
    std::uint64_t sequence_ = 0;  // ties keep the order renderers were enabled in
    mutable std::string layerName_;  // the sorting layer the cached index belongs to
    mutable int layerIndex_ = 0;
    mutable std::uint64_t layerVersion_ = 0;
};

}  // namespace engine
