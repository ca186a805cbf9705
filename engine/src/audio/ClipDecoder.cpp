// WAV through SDL's loader and converter, OGG Vorbis through vorbisfile, both to float samples.
#include "ClipDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine::detail {
namespace {

bool StartsWith(const std::vector<unsigned char>& bytes, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

std::optional<DecodedSound> DecodeWav(const std::vector<unsigned char>& bytes, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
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
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("WAV conversion failed (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
    DecodedSound sound;
    sound.channels = channels;
    sound.frequency = spec.freq;
    sound.samples.resize(static_cast<std::size_t>(converted) / sizeof(float));
    std::memcpy(sound.samples.data(), buffer.data(), sound.samples.size() * sizeof(float));
    return sound;
}

// vorbisfile reads through these from the bytes in memory.
struct MemoryReader {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto& reader = *static_cast<MemoryReader*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, reader.bytes.size() - reader.at);
    std::memcpy(out, reader.bytes.data() + reader.at, n);
    reader.at += n;
    return size == 0 ? 0 : n / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& reader = *static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.at) : size;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    reader.at = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

std::optional<DecodedSound> DecodeOgg(const std::vector<unsigned char>& bytes, std::string& error) {
    MemoryReader reader{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = "broken OGG Vorbis data";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    DecodedSound sound;
    sound.frequency = static_cast<int>(info->rate);
    // Surround files are folded to mono: the game's sounds are mono or stereo.
    const int sourceChannels = info->channels;
    sound.channels = sourceChannels == 2 ? 2 : 1;
    int section = 0;
    while (true) {
        float** planes = nullptr;
        const long frames = ov_read_float(&file, &planes, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            ov_clear(&file);
            error = "broken OGG Vorbis data (a damaged packet)";
            return std::nullopt;
        }
        for (long f = 0; f < frames; ++f) {
            if (sound.channels == 2) {
                sound.samples.push_back(planes[0][f]);
                sound.samples.push_back(planes[1][f]);
                continue;
            }
            float sum = 0;
            for (int c = 0; c < sourceChannels; ++c) sum += planes[c][f];
            sound.samples.push_back(sum / static_cast<float>(sourceChannels));
        }
    }
    ov_clear(&file);
    return sound;
}

}  // namespace

std::optional<DecodedSound> DecodeSound(const std::vector<unsigned char>& bytes, std::string& error) {
    std::optional<DecodedSound> sound;
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"))
        sound = DecodeWav(bytes, error);
    else if (StartsWith(bytes, 0, "OggS"))
        sound = DecodeOgg(bytes, error);
    else
        error = "neither a WAV nor an OGG file";
    if (sound && (sound->samples.empty() || sound->frequency <= 0)) {
        error = "holds no sound";
        sound.reset();
    }
    return sound;
}

}  // namespace engine::detail
