// Registers the boss base with its by-name start.
#include "bosses/BossManager.h"

#include "engine/Reflection.h"

ENGINE_CLASS(BossManager, engine::Behaviour) { METHOD(Play); }
