// Turning the bytes of a WAV or OGG file into something the mixer can play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

/// A sound file made ready: interleaved float samples (mono or stereo, at the file's own rate),
/// or for a streamed OGG file only its shape, the bytes being decoded as it plays.
struct DecodedSound {
    std::vector<float> samples;  // empty when streamed
    int channels = 1;
    int frequency = 0;
    std::int64_t frames = 0;
    bool streamed = false;
};

/// Decodes a WAV or OGG Vorbis file (told apart by content), except that an OGG file longer than
/// `streamAfterSeconds` only has its headers read; none, with `error` set to the reason, when the
/// bytes are neither or are broken.
std::optional<DecodedSound> DecodeSound(const std::vector<unsigned char>& bytes, double streamAfterSeconds,
                                        std::string& error);

}  // namespace engine::detail
