// The audio module: voices, the mixer, the sound device and the listener of one world.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/System.h"
#include "engine/Vector.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

namespace detail {
struct Voice;
}

/// Where the mix goes.
enum class AudioOutput {
    Device,   ///< The sound device (opened on first use); real time, independent of the frames.
    Offline,  ///< Nowhere: each rendered frame advances the mix by its real (unscaled) time.
};

/// Mixes every source of the world, whatever the time scale. Owned by the world:
/// `world.GetSystem<AudioSystem>()`.
class AudioSystem : public System {
public:
    /// Sounds that can play at once; when all are busy a new sound takes the oldest one-shot.
    static constexpr int kVoiceCount = 32;
    /// Frames per second of the offline mix and the rate asked of the device.
    static constexpr int kPreferredRate = 48000;

    /// Made by the world on first use; opens nothing until a sound plays or a frame renders.
    explicit AudioSystem(World& world);
    /// Closes the device, if one was opened.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Chooses the output; without a usable device it falls back to Offline with one warning.
    void SetOutput(AudioOutput output);
    /// The output in use.
    AudioOutput Output() const { return output_; }
    /// Output frames per second.
    int SampleRate() const { return sampleRate_; }
    /// Writes the next `frames` stereo frames (interleaved left, right) into `out`, advancing
    /// every voice, as the device's callback does; offline tools and tests call it themselves.
    void Mix(float* out, int frames);

    /// Master volume, 0 to 1, applied to everything at once.
    void SetMasterVolume(float volume);
    /// The master volume.
    float MasterVolume() const { return masterVolume_; }
    /// Fixes where sounds are heard from; none follows the first AudioListener, else the main
    /// camera, else stays where it last was (the origin at first).
    void SetListenerPosition(std::optional<Vec3> position);
    /// Where sounds were heard from at the last rendered frame.
    Vec3 ListenerPosition() const { return listener_; }
    /// Voices in use (playing, muted or paused).
    int BusyVoices() const;

    /// Once a frame: follows the listener, carries field changes over to what plays, decodes
    /// streamed clips ahead of the mixer and, offline, advances the mix by the frame's real time.
    void Render(World& world) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    class Lock;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Start(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale);
    void Stop(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    float Time(const AudioSource& source) const;
    void SetTime(const AudioSource& source, float seconds);
    /// Carries the source's fields (volume, mute, pitch, loop, distance) over to its voices.
    void Apply(const AudioSource& source);
    void ApplyLocked(const AudioSource& source);
    detail::Voice* FreeVoice();
    void ReclaimFinished();
    void UpdateListener(World& world);
    void EnsureOutput();
    bool OpenDevice();
    void CloseDevice();
    void MixLocked(float* out, int frames, bool mayDecode);
    void FeedStreams();
    void Feed(detail::Voice& voice);
    static void DeviceCallback(void* self, std::uint8_t* stream, int bytes);

    World& world_;
    AudioOutput output_ = AudioOutput::Device;
    bool deviceTried_ = false;
    std::uint32_t device_ = 0;
    int sampleRate_ = kPreferredRate;
    float masterVolume_ = 1;
    std::optional<Vec3> fixedListener_;
    Vec3 listener_{};
    std::unique_ptr<std::array<detail::Voice, kVoiceCount>> voices_;
    std::uint64_t nextOrder_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<float> scratch_;
    double offlineCarry_ = 0;
};

}  // namespace engine
