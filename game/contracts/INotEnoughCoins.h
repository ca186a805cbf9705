// The shared popup that tells the player that coins are missing.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class INotEnoughCoins {
public:
    virtual ~INotEnoughCoins() = default;
    /// The scene's popup, published when it is created; empty without one.
    static inline engine::Ref<INotEnoughCoins> Popup;
    /// Opens the popup.
    virtual void ShowUp() = 0;
};
