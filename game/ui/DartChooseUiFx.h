// The dart impact effect of a confirmed menu action: sounds, a hit effect, a small shake.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

class DartChooseUiFx : public engine::Behaviour {
public:
    /// Seconds from the impact to the effect's removal.
    float callFunctionDelay = 0.15f;
    /// Made where the dart lands, when set.
    engine::Ref<engine::Object> hitFX;
    SoundManager::Clip startSound;
    SoundManager::Clip hitSound;
    /// On an effect drawn over the menus (one with its own Canvas): the part placed where the
    /// pointer pressed. Without a pointer it stays where the template put it.
    engine::Ref<engine::RectTransform> pointerMark;

    /// The dart lands (called by the effect's animation).
    void Hit();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void PlaceAtPointer();
};
