// Turning the bytes of a WAV or OGG file into float samples.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

/// Interleaved float samples, mono or stereo, at the file's own rate.
struct DecodedSound {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 0;
};

/// Decodes a WAV or OGG Vorbis file (told apart by content); none, with `error` set to the
/// reason, when the bytes are neither or are broken.
std::optional<DecodedSound> DecodeSound(const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace engine::detail
