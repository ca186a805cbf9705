// The audio module: voice allocation and stealing, gains from the sources, the device and the
// offline clock.
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Voice.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

using detail::Voice;

// Most frames decoded for one streamed voice per rendered frame: several frames' worth even at
// top speed, so the ring refills after a hitch without making one frame long.
constexpr int kFeedFrames = detail::ClipStream::kRingFrames / 4;

// Loudness of a positional source at `distance` from the listener.
float Rolloff(const AudioSource& source, float distance) {
    const float nearest = std::max(source.minDistance, 0.001f);
    const float farthest = std::max(source.maxDistance, nearest);
    if (source.rolloff == AudioRolloff::Linear)
        return std::clamp((farthest - distance) / std::max(farthest - nearest, 0.001f), 0.0f, 1.0f);
    return nearest / std::clamp(distance, nearest, farthest);
}

float DistanceGain(const AudioSource& source, Vec3 listener) {
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend == 0) return 1;
    // The game is planar: the camera's depth offset is no distance.
    const float distance = Vec2::Distance(source.GetTransform().Position().XY(), listener.XY());
    return 1 + (Rolloff(source, distance) - 1) * blend;
}

// The voice playing the source's own clip (not a one-shot), or null.
template <class Voices>
auto FindMainVoice(Voices& voices, const AudioSource& source) -> decltype(&voices[0]) {
    for (auto& voice : voices)
        if (voice.Busy() && voice.source == &source && !voice.oneShot) return &voice;
    return nullptr;
}

}  // namespace

// Holds the device lock while the main thread touches voices; nothing to hold when offline.
class AudioSystem::Lock {
public:
    explicit Lock(const AudioSystem& system) : device_(system.device_) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

AudioSystem::AudioSystem(World& world)
    : world_(world), voices_(std::make_unique<std::array<Voice, kVoiceCount>>()) {}

AudioSystem::~AudioSystem() { CloseDevice(); }

// --- Output -----------------------------------------------------------------------------------

void AudioSystem::SetOutput(AudioOutput output) {
    if (output == AudioOutput::Offline) CloseDevice();
    output_ = output;
    deviceTried_ = false;
}

void AudioSystem::EnsureOutput() {
    if (output_ != AudioOutput::Device || device_ || deviceTried_) return;
    deviceTried_ = true;
    if (!OpenDevice()) output_ = AudioOutput::Offline;
}

bool AudioSystem::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game goes on silent");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioSystem::DeviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Warning(std::string("Audio: the sound device did not open (") + SDL_GetError() +
                     "); the game goes on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device starts paused, so voices can be retuned to its rate without the lock.
    sampleRate_ = obtained.freq;
    for (AudioSource* source : sources_) ApplyLocked(*source);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioSystem::CloseDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::DeviceCallback(void* self, std::uint8_t* stream, int bytes) {
    // SDL holds the device lock around this call. Streams are never decoded here: that would
    // allocate and take long; the main thread keeps them ahead.
    static_cast<AudioSystem*>(self)->MixLocked(reinterpret_cast<float*>(stream),
                                               bytes / static_cast<int>(2 * sizeof(float)), false);
}

void AudioSystem::Mix(float* out, int frames) {
    Lock lock(*this);
    // With no device this is the only mixer, on the main thread: streams decode on demand, so
    // the offline mix never depends on how far ahead they were fed.
    MixLocked(out, frames, device_ == 0);
}

void AudioSystem::MixLocked(float* out, int frames, bool mayDecode) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& voice : *voices_)
        if (voice.Busy() && !voice.paused) detail::MixVoice(voice, out, frames, mayDecode);
    for (float* s = out; s != out + 2 * frames; ++s) *s = std::clamp(*s, -1.0f, 1.0f);
}

void AudioSystem::Render(World& world) {
    EnsureOutput();
    UpdateListener(world);
    {
        Lock lock(*this);
        ReclaimFinished();
        for (AudioSource* source : sources_) ApplyLocked(*source);
    }
    FeedStreams();
    if (output_ != AudioOutput::Offline) return;
    // Real time, never the scaled one: music goes on while the game is paused.
    offlineCarry_ += static_cast<double>(world.GetClock().unscaledDeltaTime) * sampleRate_;
    const int frames = static_cast<int>(offlineCarry_);
    offlineCarry_ -= frames;
    scratch_.resize(2 * static_cast<std::size_t>(frames));
    Mix(scratch_.data(), frames);
}

// --- Master volume and listener -----------------------------------------------------------------

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Lock lock(*this);
    for (AudioSource* source : sources_) ApplyLocked(*source);
}

void AudioSystem::SetListenerPosition(std::optional<Vec3> position) {
    fixedListener_ = position;
    UpdateListener(world_);
    Lock lock(*this);
    for (AudioSource* source : sources_) ApplyLocked(*source);
}

void AudioSystem::UpdateListener(World& world) {
    if (fixedListener_) {
        listener_ = *fixedListener_;
    } else if (!listeners_.empty()) {
        listener_ = listeners_.front()->GetTransform().Position();
    } else if (auto* render = world.FindSystem<RenderModule>()) {
        if (Camera* camera = render->MainCamera()) listener_ = camera->GetTransform().Position();
    }
}

// --- Voices -----------------------------------------------------------------------------------

int AudioSystem::BusyVoices() const {
    Lock lock(*this);
    return static_cast<int>(std::count_if(voices_->begin(), voices_->end(), [](const Voice& v) { return v.Busy(); }));
}

void AudioSystem::ReclaimFinished() {
    for (Voice& voice : *voices_)
        if (voice.InUse() && voice.finished) voice = Voice{};
}

Voice* AudioSystem::FreeVoice() {
    ReclaimFinished();
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : *voices_) {
        if (!voice.InUse()) return &voice;
        if (voice.oneShot && (!oldestOneShot || voice.order < oldestOneShot->order)) oldestOneShot = &voice;
    }
    // A source's own clip (music, loops) is never cut for another sound.
    return oldestOneShot;
}

void AudioSystem::Register(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) {
    Stop(source);
    std::erase(sources_, &source);
}

void AudioSystem::Start(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale) {
    EnsureOutput();
    // Opened and primed before taking the lock: the device goes on mixing meanwhile.
    std::unique_ptr<detail::ClipStream> stream;
    if (clip.Streamed()) {
        stream = detail::ClipStream::Open(clip.shared_from_this(), !oneShot && source.loop);
        if (!stream) return;
    }
    Lock lock(*this);
    if (!oneShot)
        if (Voice* playing = FindMainVoice(*voices_, source)) *playing = Voice{};
    Voice* voice = FreeVoice();
    if (!voice) return;  // every voice plays some source's own clip: this sound is dropped
    *voice = Voice{};
    voice->clip = clip.shared_from_this();
    voice->stream = std::move(stream);
    voice->source = &source;
    voice->oneShot = oneShot;
    voice->volumeScale = std::max(volumeScale, 0.0f);
    voice->order = nextOrder_++;
    ApplyLocked(source);
    voice->mixedGain = voice->gain;
}

void AudioSystem::Stop(const AudioSource& source) {
    Lock lock(*this);
    for (Voice& voice : *voices_)
        if (voice.source == &source) voice = Voice{};
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    Lock lock(*this);
    for (Voice& voice : *voices_)
        if (voice.source == &source) voice.paused = paused;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    Lock lock(*this);
    return std::any_of(voices_->begin(), voices_->end(),
                       [&](const Voice& v) { return v.Busy() && v.source == &source && !v.paused; });
}

float AudioSystem::Time(const AudioSource& source) const {
    Lock lock(*this);
    const Voice* voice = FindMainVoice(*voices_, source);
    return voice ? static_cast<float>(voice->position / voice->clip->Frequency()) : 0.0f;
}

void AudioSystem::SetTime(const AudioSource& source, float seconds) {
    Voice* voice = nullptr;
    {
        Lock lock(*this);
        voice = FindMainVoice(*voices_, source);
        if (!voice) return;
        voice->position = std::clamp(static_cast<double>(seconds) * voice->clip->Frequency(), 0.0,
                                     static_cast<double>(voice->clip->FrameCount()));
        if (voice->stream) voice->stream->Restart(static_cast<std::int64_t>(voice->position));
    }
    // The emptied ring holds the voice where it is until these frames arrive.
    if (voice->stream) Feed(*voice);
}

// --- Streams ----------------------------------------------------------------------------------

void AudioSystem::FeedStreams() {
    for (Voice& voice : *voices_)
        if (voice.stream) Feed(voice);
}

void AudioSystem::Feed(Voice& voice) {
    // Only this thread ever sets or resets voice.stream, so reading it unlocked is safe.
    detail::ClipStream::Space space;
    bool loop = false;
    {
        Lock lock(*this);
        if (!voice.Busy()) return;
        space = voice.stream->FreeSpace(kFeedFrames);
        loop = voice.loop;
    }
    const int decoded = voice.stream->Decode(space, loop);
    Lock lock(*this);
    if (decoded < 0)
        voice.finished = true;
    else
        voice.stream->Commit(decoded);
}

void AudioSystem::Apply(const AudioSource& source) {
    Lock lock(*this);
    ApplyLocked(source);
}

void AudioSystem::ApplyLocked(const AudioSource& source) {
    const float gain = source.mute ? 0.0f
                                   : masterVolume_ * std::clamp(source.volume, 0.0f, 1.0f) * DistanceGain(source, listener_);
    const double speed = std::clamp(static_cast<double>(source.pitch), 0.0, 4.0);
    for (Voice& voice : *voices_) {
        if (voice.source != &source || !voice.InUse()) continue;
        voice.gain = gain * voice.volumeScale;
        voice.step = speed * voice.clip->Frequency() / sampleRate_;
        if (!voice.oneShot) voice.loop = source.loop;
    }
}

}  // namespace engine
