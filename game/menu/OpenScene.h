// A button that opens a named scene with no level chosen (the practice map).
#pragma once

#include <string>

#include "engine/Component.h"

class OpenScene : public engine::Behaviour {
public:
    std::string sceneName = "scene name";

    void Open();
};
