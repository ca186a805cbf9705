// Registers the floating-text record so scene data can set it.
#include "contracts/FloatingTextParameter.h"

#include "engine/Reflection.h"

ENGINE_RECORD(FloatingTextParameter) {
    FIELD(message);
    FIELD(localTextOffset);
    FIELD(textColor);
}
