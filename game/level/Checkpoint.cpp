// Lighting the lantern the first time the hero takes the checkpoint.
#include "level/Checkpoint.h"

void Checkpoint::Reached() {
    if (lit_) return;
    lit_ = true;
    if (engine::SpriteRenderer* picture = lantern.Get(); picture && !litSprite.path.empty()) picture->sprite = litSprite;
    SoundManager::PlaySfx(sound);
}

ENGINE_CLASS(Checkpoint, engine::Behaviour) {
    FIELD(lantern);
    FIELD(litSprite);
    FIELD(sound);
    VALUE(lit, [](const Checkpoint& c) { return c.IsLit(); });
}
