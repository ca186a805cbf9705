// The black faders: the world-space sprite in front of the map and the canvas's full-screen one.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class IFader {
public:
    virtual ~IFader() = default;

    /// The world-space fader (a black sprite), published when it starts; empty without one.
    static inline engine::Ref<IFader> WorldFader;
    /// The canvas's full-screen fader, published when it starts; empty without one.
    static inline engine::Ref<IFader> ScreenFader;

    /// Fades in to black over `timer` seconds.
    virtual void Show(float timer) = 0;
    /// Fades out over `timer` seconds.
    virtual void Hide(float timer) = 0;
};
