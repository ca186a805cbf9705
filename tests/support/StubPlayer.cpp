// Registers the stand-in hero.
#include "support/StubPlayer.h"

#include "engine/Reflection.h"

namespace testing_support {
ENGINE_CLASS(StubPlayer, engine::Behaviour) {}
}  // namespace testing_support
