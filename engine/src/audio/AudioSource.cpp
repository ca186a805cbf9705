// The audio source component: its registry entry and its calls into the world's audio module.
#include "engine/audio/AudioSource.h"

#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// Lets scene objects play sounds, while all playing state stays in the world's AudioSystem.
// Enabling a source registers it there, and disabling it unregisters it and ends its voices. Play
// and PlayOneShot both go through StartSound, which turns away disabled sources before a voice is
// taken. The setters store a field and then call Apply, which recomputes gain and speed for voices
// already playing.
ENGINE_ENUM(AudioRolloff, Logarithmic, Linear);

// Installed with the component, so wherever sources exist, data files can name clips by path.
static const bool clipLoaderInstalled = [] {
    AssetLoaders::Set<AudioClip>("audio clip", [](const std::string& path) { return AudioClip::Load(path); });
    return true;
}();

ENGINE_CLASS(AudioSource, engine::Component) {
    FIELD(clip);
    FIELD(loop);
    FIELD(volume);
    FIELD(pitch);
    FIELD(mute);
    FIELD(playOnAwake);
    FIELD(spatialBlend);
    FIELD(rolloff);
    FIELD(minDistance);
    FIELD(maxDistance);
    METHOD(Play);
    METHOD(Stop);
    METHOD(Pause);
    METHOD(UnPause);
    METHOD(SetVolume);
    METHOD(SetMute);
    METHOD(SetPitch);
    METHOD(SetLoop);
}

void AudioSource::OnEnable() {
    // Registered sources are reapplied on each Render, so a field written without its setter still
    // takes effect at the next frame.
    GetWorld().GetSystem<AudioSystem>().Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { GetWorld().GetSystem<AudioSystem>().Unregister(*this); }

void AudioSource::Play() {
    const AudioClip* sound = clip.Get();  // a missing file was reported by the load, with its path
    if (sound)
        StartSound(*sound, false, 1);
    else if (clip.path.empty())
        Log::Warning("AudioSource: Play without a clip", &GetObject());
}

// Layers a sound over the source's own clip, whereas Play replaces that clip's voice. When no
// voice is free, the oldest one-shot gives way.
void AudioSource::PlayOneShot(const AudioClip* sound, float volumeScale) {
    if (sound) StartSound(*sound, true, volumeScale);
}

void AudioSource::StartSound(const AudioClip& sound, bool oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play '" + sound.Path() + "' on a disabled source", &GetObject());
        return;
    }
    GetWorld().GetSystem<AudioSystem>().Start(*this, sound, oneShot, volumeScale);
}

void AudioSource::Stop() { GetWorld().GetSystem<AudioSystem>().Stop(*this); }
void AudioSource::Pause() { GetWorld().GetSystem<AudioSystem>().SetPaused(*this, true); }
void AudioSource::UnPause() { GetWorld().GetSystem<AudioSystem>().SetPaused(*this, false); }
bool AudioSource::IsPlaying() const { return GetWorld().GetSystem<AudioSystem>().IsPlaying(*this); }
float AudioSource::Time() const { return GetWorld().GetSystem<AudioSystem>().Time(*this); }
void AudioSource::SetTime(float seconds) { GetWorld().GetSystem<AudioSystem>().SetTime(*this, seconds); }

// The field keeps the value as given; only the gain is clamped, so 1.5 is stored but plays as 1.
void AudioSource::SetVolume(float value) {
    volume = value;
    Apply();
}
void AudioSource::SetMute(bool value) {
    mute = value;
    Apply();
}
// Clamped to 0 to 4 when applied. At pitch 2, a 22050 Hz clip on a 44100 Hz output advances 2 *
// 22050 / 44100 = 1 clip frame per output frame.
void AudioSource::SetPitch(float value) {
    pitch = value;
    Apply();
}
void AudioSource::SetLoop(bool value) {
    loop = value;
    Apply();
}

void AudioSource::Apply() { GetWorld().GetSystem<AudioSystem>().Apply(*this); }

}  // namespace engine
