// The full-screen cover of the interface in a colour of the caller's choosing (the first boss fades to white).
#pragma once

#include "engine/Vector.h"

class IScreenFader {
public:
    virtual ~IScreenFader() = default;
    /// Fades in to opaque `color` over `timer` seconds.
    virtual void Show(float timer, engine::Color color) = 0;
    /// Fades out from opaque over `timer` seconds.
    virtual void Hide(float timer) = 0;
};
