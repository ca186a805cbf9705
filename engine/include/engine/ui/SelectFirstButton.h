// Keyboard and pad focus for a panel: shown, it selects its first button.
#pragma once

#include "engine/Component.h"

namespace engine {

/// On a panel. Each time the panel is shown, the keyboard selection moves to the top-left
/// button inside it that can take presses and is navigable, as soon as one is on screen (a
/// button row the panel reveals later counts). Among panels shown at once, the one drawn on
/// top wins.
class SelectFirstButton : public Component {
protected:
    void OnEnable() override { pending_ = true; }
    void OnDisable() override { pending_ = false; }

private:
    friend class UiModule;
    bool pending_ = false;
};

}  // namespace engine
