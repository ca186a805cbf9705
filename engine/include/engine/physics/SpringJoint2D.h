// A spring between this object's body and another body (or a fixed world point).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class b2Joint;

namespace engine {

class Rigidbody2D;
namespace detail {
struct PhysicsWorld;
}

/// Pulls two anchors towards `distance` apart. Disabling the component removes the spring;
/// enabling it again puts it back. Needs a Rigidbody2D on the same object.
class SpringJoint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;  ///< Null: the spring hangs from `connectedAnchor` in world space.
    Vec2 anchor;                     ///< On this body, in its local space.
    Vec2 connectedAnchor;            ///< On the connected body (local) or in the world.
    bool autoConfigureDistance = true;  ///< Take the rest length from the placement at creation.
    float distance = 1;
    float frequency = 1;       ///< Oscillations per second; 0 makes it rigid.
    float dampingRatio = 0;

    /// True while the spring acts (enabled, both bodies present, one of them dynamic).
    bool IsConnected() const { return joint_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::PhysicsWorld;
    b2Joint* joint_ = nullptr;
    bool measured_ = false;  // the rest length has been taken since the spring was enabled
};

}  // namespace engine
