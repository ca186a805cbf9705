// Registers the event recorder of the animator tests.
#include "AnimatorRig.h"

namespace animator_test {

void AnimatorEventRecorder::StopHere() {
    calls.push_back("StopHere");
    GetComponent<engine::Animator>()->Play("Other");
}

ENGINE_CLASS(AnimatorEventRecorder, engine::Behaviour) {
    METHOD(Hit);
    METHOD(Sound);
    METHOD(Say);
    METHOD(StopHere);
}

}  // namespace animator_test
