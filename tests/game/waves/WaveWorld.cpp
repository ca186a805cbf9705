// Registers the wave tests' stand-ins.
#include "WaveWorld.h"

namespace wave_test {
ENGINE_CLASS(HeldHero, engine::Behaviour) {}
ENGINE_CLASS(FollowingCamera, engine::Behaviour) {}
ENGINE_CLASS(CountingKeyUI, engine::Behaviour) {}
ENGINE_CLASS(Member, engine::Behaviour) { METHOD(Play); }
}  // namespace wave_test
