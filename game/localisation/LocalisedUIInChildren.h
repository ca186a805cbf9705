// Translates a list of interface texts, typically the labels of a panel's children.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/Text.h"

class LocalisedUIInChildren : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> texts;

protected:
    void Awake() override;
};
