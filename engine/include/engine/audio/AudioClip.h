// A decoded sound (WAV or OGG file) held in memory, ready for the mixer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Decoded samples of one sound file, shared by every source that plays it.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// Loads a WAV or OGG resource ("Sounds/jump" finds jump.wav or jump.ogg); loads of one file
    /// share a clip. Null, with an error naming the path, when missing, refused or broken.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    /// The resource path it was loaded from.
    const std::string& Path() const { return path_; }
    /// Length in seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(frequency_); }
    /// Sample frames (one sample per channel each).
    int FrameCount() const { return static_cast<int>(samples_.size()) / channels_; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels_; }
    /// Sample frames per second.
    int Frequency() const { return frequency_; }
    /// Interleaved samples in [-1, 1].
    const std::vector<float>& Samples() const { return samples_; }

private:
    AudioClip(std::string path, std::vector<float> samples, int channels, int frequency);

    std::string path_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
};

}  // namespace engine
