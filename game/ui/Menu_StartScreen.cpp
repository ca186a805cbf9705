// Fills the start screen's texts once, before its first frame.
#include "ui/Menu_StartScreen.h"

#include <string>

#include "gameflow/GlobalValue.h"
#include "ui/AttemptsText.h"

namespace {
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}
}  // namespace

void Menu_StartScreen::Start() {
    // Level -1: the gameplay scene was started on its own, for testing.
    if (GlobalValue::levelPlaying == -1) {
        // The pause and finish panels' level lines say so too, not the scene's placeholder.
        for (const auto* text : {&worldTxt, &levelNum, &levelFinishNum}) Set(*text, "TEST GAMEPLAY");
        Set(attempts, "");
        return;
    }
    const std::string level = AttemptsText::LevelLine(&GetObject());
    Set(worldTxt, level);
    Set(attempts, AttemptsText::Line(&GetObject()));
    Set(levelNum, level);
    Set(levelFinishNum, level);
}

ENGINE_CLASS(Menu_StartScreen, engine::Behaviour) {
    FIELD(attempts);
    FIELD(worldTxt);
    FIELD(levelNum);
    FIELD(levelFinishNum);
}
