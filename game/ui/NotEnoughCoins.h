// The shared popup that tells the player that coins are missing.
#pragma once

#include "contracts/INotEnoughCoins.h"
#include "engine/Component.h"
#include "engine/Object.h"

class NotEnoughCoins : public engine::Behaviour, public INotEnoughCoins {
public:
    static engine::Ref<NotEnoughCoins> Instance;

    engine::Ref<engine::Object> Panel;

    /// Opens the popup.
    void ShowUp() override;
    /// Closes the popup.
    void Close();

protected:
    void Awake() override;
    void Start() override;
};
