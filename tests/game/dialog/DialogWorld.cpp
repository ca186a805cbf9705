// Registers the boss stand-in so the spot's by-name "Play" reaches it.
#include "DialogWorld.h"

ENGINE_CLASS(dialog_test::BossStandIn, engine::Behaviour) { METHOD(Play); }
