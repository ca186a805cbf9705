// A component that plays audio clips: its own clip (looping or not) plus overlapping one-shots.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"

namespace engine {

/// How a positional source fades with distance to the listener.
enum class AudioRolloff {
    Logarithmic,  ///< minDistance / distance, held from maxDistance on.
    Linear,       ///< Full up to minDistance, silent from maxDistance.
};

/// Plays sounds; never starts by itself unless playOnAwake is set. Mute keeps the play position.
/// Fields are set by data files; at run time the setters apply at once to what plays (a field
/// written directly takes effect when the frame is rendered).
class AudioSource : public Component {
public:
    Asset<AudioClip> clip;
    bool loop = false;
    float volume = 1;  ///< 0 to 1; also scales running one-shots.
    float pitch = 1;   ///< Playback speed (and pitch) factor, 0 to 4.
    bool mute = false;
    bool playOnAwake = false;  ///< Play the clip when enabled.
    float spatialBlend = 0;    ///< 0 = heard alike everywhere, 1 = fully attenuated by distance.
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float minDistance = 1;    ///< World units; planar distance, the camera's depth is ignored.
    float maxDistance = 500;

    /// Starts the clip from its beginning (restarting it if it plays); a missing clip plays nothing.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Holds the clip and the one-shots where they are.
    void Pause();
    /// Resumes what Pause held.
    void UnPause();
    /// Plays `sound` once over whatever plays here, at `volumeScale` times the source's volume.
    void PlayOneShot(const AudioClip* sound, float volumeScale = 1);
    /// True while the clip or a one-shot sounds (muted counts, paused does not).
    bool IsPlaying() const;
    /// Play position of the clip in seconds; 0 when stopped.
    float Time() const;
    /// Moves the play position of the playing or paused clip.
    void SetTime(float seconds);

    /// Sets the volume of the clip and of running one-shots.
    void SetVolume(float value);
    /// Silences (true) or restores (false) everything this source plays, which keeps advancing.
    void SetMute(bool value);
    /// Sets the playback speed of the clip.
    void SetPitch(float value);
    /// Makes the playing clip loop or end at its end.
    void SetLoop(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSound(const AudioClip& sound, bool oneShot, float volumeScale);
    void Apply();
};

}  // namespace engine
