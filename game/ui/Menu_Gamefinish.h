// The level-finished panel: attempt count, then the collected scrolls one by one, or the boss picture.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class Menu_Gamefinish : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Buttons;
    engine::Ref<engine::Object> ScrollHolder;
    engine::Ref<engine::Object> BossHolder;
    engine::Ref<engine::Object> scroll1;
    engine::Ref<engine::Object> scroll2;
    engine::Ref<engine::Object> scroll3;
    SoundManager::Clip soundScroll1;
    SoundManager::Clip soundScroll2;
    SoundManager::Clip soundScroll3;
    engine::Ref<engine::Text> attemptTxt;

protected:
    void Awake() override;

private:
    engine::Routine ShowResult();
};
