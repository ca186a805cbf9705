// Registers the trigger base so derived classes and data can name it.
#include "contracts/TriggerEvent.h"

ENGINE_CLASS(TriggerEvent, engine::Behaviour) { METHOD(OnContactPlayer); }
