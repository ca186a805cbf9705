// The shared popup that tells the player that coins are missing.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class NotEnoughCoins : public engine::Behaviour {
public:
    static engine::Ref<NotEnoughCoins> Instance;

    engine::Ref<engine::Object> Panel;

    /// Opens the popup.
    void ShowUp();
    /// Closes the popup.
    void Close();

protected:
    void Awake() override;
    void Start() override;
};
