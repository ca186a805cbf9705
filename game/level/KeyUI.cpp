// Animator parameters: bools "got" (held, no pop-in) and "get" (just taken), trigger "use".
#include "level/KeyUI.h"

#include "engine/Object.h"
#include "gameflow/GameManager.h"

engine::Ref<KeyUI> KeyUI::Instance;

void KeyUI::Awake() {
    Instance = this;
    anim = GetComponent<engine::Animator>();
}

// Each enabling reads the flow's key flag afresh, so an icon that appears while the key is already
// held shows it at once.
void KeyUI::OnEnable() {
    GameManager* game = GameManager::Instance.Get();
    if (game && anim) anim->SetBool("got", game->isHasKey());
}

void KeyUI::Get() {
    if (anim) anim->SetBool("get", true);
}

// Clears both bools, since the key may have been shown by Get or by OnEnable.
void KeyUI::Used() {
    if (!anim) return;
    anim->SetTrigger("use");
    anim->SetBool("get", false);
    anim->SetBool("got", false);
}

ENGINE_CLASS(KeyUI, engine::Behaviour) {
    VALUE(hasKey, [](const KeyUI&) {
        GameManager* game = GameManager::Instance.Get();
        return game && game->isHasKey();
    });
}
