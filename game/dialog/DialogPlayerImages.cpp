// Published when it starts; a character without a set gets none.
#include "dialog/DialogPlayerImages.h"

engine::Ref<DialogPlayerImages> DialogPlayerImages::Instance;

void DialogPlayerImages::Start() { Instance = this; }

const PlayerImage* DialogPlayerImages::GetListImage(int ID) const {
    for (const PlayerImage& set : listPlayerImage)
        if (set.ID == ID) return &set;
    return nullptr;
}

ENGINE_CLASS(DialogPlayerImages, engine::Behaviour) { FIELD(listPlayerImage); }
