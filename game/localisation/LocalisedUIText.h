// Replaces the key typed into its object's interface text by the text in the device language.
#pragma once

#include "engine/Component.h"

class LocalisedUIText : public engine::Behaviour {
protected:
    void Awake() override;
};
