// Registers the hook recorder's fields so copies keep their label.
#include "support/HookRecorder.h"

ENGINE_CLASS(testing_support::HookRecorder, engine::Behaviour) {
    FIELD(label);
    FIELD(recordFrames);
}
