// The ear of the scene: where positional sounds are heard from, and the master volume.
#pragma once

#include "engine/Component.h"

namespace engine {

/// Marks the object positional sounds are measured from (used when no position was set on the
/// AudioSystem; else the main camera is the ear).
class AudioListener : public Component {
public:
    /// Master volume of every sound of the current world, 0 to 1; muting sources is separate.
    static void SetVolume(float volume);
    /// The current world's master volume.
    static float Volume();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
