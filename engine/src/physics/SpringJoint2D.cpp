// Spring joint components: the spring exists while the component is enabled.
#include "engine/physics/SpringJoint2D.h"

#include "engine/World.h"
#include "physics/PhysicsWorld.h"

namespace engine {

ENGINE_CLASS(SpringJoint2D, engine::Component) {
    FIELD(connectedBody);
    FIELD(anchor);
    FIELD(connectedAnchor);
    FIELD(autoConfigureDistance);
    FIELD(distance);
    FIELD(frequency);
    FIELD(dampingRatio);
}

void SpringJoint2D::OnEnable() { GetWorld().GetSystem<Physics2D>().impl_->AddJoint(*this); }

void SpringJoint2D::OnDisable() {
    if (Physics2D* physics = GetWorld().FindSystem<Physics2D>()) physics->impl_->RemoveJoint(*this);
}

}  // namespace engine
