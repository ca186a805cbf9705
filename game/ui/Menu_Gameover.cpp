// Shows the attempt count whenever the game-over panel opens.
#include "ui/Menu_Gameover.h"

#include "gameflow/GameManager.h"
#include "ui/AttemptsText.h"

void Menu_Gameover::OnEnable() {
    if (engine::Text* attempts = attemptTxt.Get()) attempts->text = AttemptsText::Line(&GetObject());
}

void Menu_Gameover::TryAgain() {
    if (GameManager* game = GameManager::Instance.Get()) game->ResetLevel();
}

ENGINE_CLASS(Menu_Gameover, engine::Behaviour) {
    FIELD(attemptTxt);
    METHOD(TryAgain);
}
