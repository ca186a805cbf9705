// Replaces the key typed into its object's text mesh by the text in the device language.
#pragma once

#include "engine/Component.h"

class LocalisedTextMesh : public engine::Behaviour {
protected:
    void Awake() override;
};
