// One of a level's three scrolls: remembered across runs, it gives coins and lives once.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/IListener.h"
#include "contracts/IScrollItem.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class ScrollItem : public engine::Behaviour, public IListener, public IScrollItem {
public:
    /// The scroll's number within its level, 1..3.
    int ID = 1;
    SoundManager::Clip sound;
    /// Taken from the pool where the scroll is collected.
    engine::Ref<engine::Object> effect;
    int giveCoin = 100;

    bool isCollected = false;

    /// A scroll taken in an earlier run shows as owned and leaves.
    void IPlay() override;
    void Collect() override;
};
