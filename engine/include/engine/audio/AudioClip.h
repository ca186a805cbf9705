// A sound (WAV or OGG file) held in memory, ready for the mixer: decoded, or compressed and
// decoded as it plays when long.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How a clip keeps its sound in memory.
enum class ClipStorage {
    Auto,     ///< OGG files longer than AudioClip::kStreamSeconds stream; everything else is decoded.
    Decoded,  ///< Always decoded whole at load (for tools that read the samples).
};

/// One sound file, shared by every source that plays it. Short sounds are decoded at load; long
/// OGG files (music) keep the file's bytes and each voice decodes its own way through them.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// OGG clips longer than this many seconds stream instead of being decoded at load.
    static constexpr double kStreamSeconds = 8;

    /// Loads a WAV or OGG resource ("Sounds/jump" finds jump.wav or jump.ogg); loads of one file
    /// (and storage) share a clip. Null, with an error naming the path, when missing, refused or
    /// broken; a streamed file only has its headers checked here.
    static std::shared_ptr<AudioClip> Load(const std::string& path, ClipStorage storage = ClipStorage::Auto);

    /// The resource path it was loaded from.
    const std::string& Path() const { return path_; }
    /// Length in seconds.
    float Length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    /// Sample frames (one sample per channel each).
    int FrameCount() const { return frames_; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels_; }
    /// Sample frames per second.
    int Frequency() const { return frequency_; }
    /// True when the clip is decoded as it plays.
    bool Streamed() const { return !encoded_.empty(); }
    /// Interleaved samples in [-1, 1]; empty for a streamed clip.
    const std::vector<float>& Samples() const { return samples_; }
    /// The file's bytes of a streamed clip; empty for a decoded one.
    const std::vector<unsigned char>& Encoded() const { return encoded_; }

private:
    AudioClip(std::string path, std::vector<float> samples, std::vector<unsigned char> encoded, int channels,
              int frequency, int frames);

    std::string path_;
    std::vector<float> samples_;
    std::vector<unsigned char> encoded_;
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace engine
