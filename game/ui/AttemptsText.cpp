// Builds the panels' attempt and level lines from the progress store and the string table.
#include "ui/AttemptsText.h"

#include "gameflow/GlobalValue.h"
#include "localisation/Localisation.h"

std::string AttemptsText::Line(const engine::Object* context) {
    return Localisation::GetString("attempts", context) + ": " + std::to_string(GlobalValue::Attempt());
}

std::string AttemptsText::LevelLine(const engine::Object* context) {
    return Localisation::GetString("level", context) + ": " + std::to_string(GlobalValue::levelPlaying);
}
