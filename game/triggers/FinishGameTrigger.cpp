// Clears the "already shown" mark of the game-completed panel.
#include "triggers/FinishGameTrigger.h"

#include "engine/Prefs.h"

void FinishGameTrigger::Start() { engine::Prefs::SetInt("isFinishGameShown", 0); }

ENGINE_CLASS(FinishGameTrigger, engine::Behaviour) {}
