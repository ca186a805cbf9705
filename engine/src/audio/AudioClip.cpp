// Loading clips from resource files, and sharing them per file.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "ClipDecoder.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Far beyond any sound of the game; a bigger file is a mistake, not something to decode.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

std::unordered_map<std::string, std::weak_ptr<AudioClip>>& LoadedClips() {
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(file, code);
    if (code) {
        error = "cannot be read (" + code.message() + ")";
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = "is too large for a sound (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

AudioClip::AudioClip(std::string path, std::vector<float> samples, int channels, int frequency)
    : path_(std::move(path)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const auto file = Resources::FindFile(path, {".wav", ".ogg"});
    if (!file) {
        Log::Error("Audio clip '" + path + "': no such sound file (tried .wav and .ogg) below '" +
                   Resources::Root().string() + "'");
        return nullptr;
    }
    const std::string key = file->lexically_normal().string();
    if (auto shared = LoadedClips()[key].lock()) return shared;

    std::string error;
    auto bytes = ReadBytes(*file, error);
    auto sound = bytes ? detail::DecodeSound(*bytes, error) : std::nullopt;
    if (!sound) {
        Log::Error("Audio clip '" + path + "': the file '" + file->string() + "' " +
                   (bytes ? "is not a usable sound: " : "") + error);
        return nullptr;
    }
    // Only ever held by shared pointers: voices keep the clip they play alive.
    std::shared_ptr<AudioClip> clip(new AudioClip(path, std::move(sound->samples), sound->channels, sound->frequency));
    LoadedClips()[key] = clip;
    return clip;
}

}  // namespace engine
