// WAV through SDL's loader and converter, OGG Vorbis through vorbisfile, both to float samples;
// long OGG files are left for streaming.
#include "ClipDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "OggStream.h"

namespace engine::detail {
namespace {

// Turns the bytes of a sound file into interleaved float samples, choosing the decoder by the tags
// at the start of the data. WAV data is always converted in full, in one pass through SDL. OGG
// data is read in chunks, unless it runs longer than the caller's limit; then only its shape is
// returned and the caller must keep the bytes. Either way a failure comes back as none with a
// reason in error, and DecodeSound finally turns away results without frames or a rate.
bool StartsWith(const std::vector<unsigned char>& bytes, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

std::optional<DecodedSound> DecodeWav(const std::vector<unsigned char>& bytes, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL reads the vector in place, so nothing is copied here; the 1 passed to the loader makes
    // it close this stream, on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &data, &length)) {
        error = std::string("broken WAV data (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    // More than two channels are folded to stereo; the rate stays, the mixer resamples.
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          spec.freq) < 0) {
        SDL_FreeWAV(data);
        error = std::string("unsupported WAV sample format (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result, not
    // just the input. For 16-bit to float, 4000 bytes grow to 8000.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("WAV conversion failed (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    // len_cvt is filled in by the conversion, so data already in the wanted format has to use len.
    const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
    DecodedSound sound;
    sound.channels = channels;
    sound.frequency = spec.freq;
    sound.samples.resize(static_cast<std::size_t>(converted) / sizeof(float));
    std::memcpy(sound.samples.data(), buffer.data(), sound.samples.size() * sizeof(float));
    sound.frames = static_cast<std::int64_t>(sound.samples.size()) / channels;
    return sound;
}

std::optional<DecodedSound> DecodeOgg(const std::vector<unsigned char>& bytes, double streamAfterSeconds,
                                     std::string& error) {
    const auto stream = OggStream::Open(bytes, error);
    if (!stream) return std::nullopt;
    DecodedSound sound;
    sound.channels = stream->Channels();
    sound.frequency = stream->Frequency();
    sound.frames = stream->FrameCount();
    // Strictly longer: with a limit of 10 s at 44100 Hz, 441000 frames are still decoded and
    // 441001 are streamed.
    sound.streamed = sound.frequency > 0 &&
                     static_cast<double>(sound.frames) > streamAfterSeconds * static_cast<double>(sound.frequency);
    if (sound.streamed) return sound;
    constexpr int kChunk = 4096;
    const auto channels = static_cast<std::size_t>(sound.channels);
    // Room for one chunk past the promised end, so the buffer never grows by doubling.
    sound.samples.reserve((static_cast<std::size_t>(sound.frames) + kChunk) * channels);
    while (true) {
        const std::size_t at = sound.samples.size();
        // Read writes straight into the vector, so a full chunk is added first and then cut back
        // to what arrived. A negative result counts as 0 there, since as an unsigned size it would
        // be enormous.
        sound.samples.resize(at + kChunk * channels);
        const int frames = stream->Read(sound.samples.data() + at, kChunk);
        sound.samples.resize(at + static_cast<std::size_t>(std::max(frames, 0)) * channels);
        if (frames == 0) break;
        if (frames < 0) {
            error = "broken OGG Vorbis data (a damaged packet)";
            return std::nullopt;
        }
    }
    sound.samples.shrink_to_fit();
    // The decoded count replaces the one from the headers, so frames matches the samples held even
    // if the data ends early.
    sound.frames = static_cast<std::int64_t>(sound.samples.size() / channels);
    return sound;
}

}  // namespace

std::optional<DecodedSound> DecodeSound(const std::vector<unsigned char>& bytes, double streamAfterSeconds,
                                        std::string& error) {
    std::optional<DecodedSound> sound;
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"))
        sound = DecodeWav(bytes, error);
    else if (StartsWith(bytes, 0, "OggS"))
        sound = DecodeOgg(bytes, streamAfterSeconds, error);
    else
        error = "neither a WAV nor an OGG file";
    // Later code divides by the frequency and wraps stream positions by the frame count, so
    // neither may be zero.
    if (sound && (sound->frames <= 0 || sound->frequency <= 0)) {
        error = "holds no sound";
        sound.reset();
    }
    return sound;
}

}  // namespace engine::detail
