// The one follower kind the game provides.
#include "contracts/IPathFollower.h"

namespace {
IPathFollower::Factory& Provided() {
    static IPathFollower::Factory factory = nullptr;
    return factory;
}
}  // namespace

IPathFollower* IPathFollower::AttachTo(engine::Object& object) {
    return Provided() ? Provided()(object) : nullptr;
}

bool IPathFollower::Provide(Factory factory) {
    Provided() = factory;
    return true;
}
