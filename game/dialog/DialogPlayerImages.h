// The portrait sets of the characters who speak, looked up by character number.
#pragma once

#include <vector>

#include "dialog/Dialogs.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class DialogPlayerImages : public engine::Behaviour {
public:
    static engine::Ref<DialogPlayerImages> Instance;

    std::vector<PlayerImage> listPlayerImage;

    /// The first set whose ID matches, or null.
    const PlayerImage* GetListImage(int ID) const;

protected:
    void Start() override;
};
