// The arena banners as scripted camera moves use them: the warning shown while the view pans.
#pragma once

#include "engine/Component.h"

class IWaveBanners : public engine::Behaviour {
public:
    /// Shows (true) or hides (false) the warning banner.
    virtual void ShowWarning(bool show) = 0;
};
