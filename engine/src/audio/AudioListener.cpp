// The audio listener component and the master volume shortcuts.
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

ENGINE_CLASS(AudioListener, engine::Component) {
    static_cast<void>(builder);  // no scene-set fields: the object's position is what counts
}

void AudioListener::SetVolume(float volume) { World::Current().GetSystem<AudioSystem>().SetMasterVolume(volume); }

float AudioListener::Volume() { return World::Current().GetSystem<AudioSystem>().MasterVolume(); }

void AudioListener::OnEnable() { GetWorld().GetSystem<AudioSystem>().listeners_.push_back(this); }

void AudioListener::OnDisable() { std::erase(GetWorld().GetSystem<AudioSystem>().listeners_, this); }

}  // namespace engine
