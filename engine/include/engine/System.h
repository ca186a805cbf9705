// Engine modules (physics, rendering, input, audio) plug into the frame through this interface.
#pragma once

namespace engine {

class Object;
class World;

/// A module the frame calls at fixed points; every hook is optional.
class System {
public:
    virtual ~System() = default;
    /// Start of the frame: read devices.
    virtual void BeginFrame(World&) {}
    /// One fixed physics step of `dt` seconds, after the components' FixedUpdate.
    virtual void FixedStep(World&, float /*dt*/) {}
    /// After the frame's logic and destructions: draw.
    virtual void Render(World&) {}
    /// Before the objects of a scene are destroyed on a scene load.
    virtual void OnSceneUnload(World&) {}
    /// An object moved to another layer; filtering must follow at once.
    virtual void OnLayerChanged(Object&) {}
};

}  // namespace engine
