// Loading clips from resource files, and sharing them per file.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <unordered_map>

#include "ClipDecoder.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Far beyond any sound of the game; a bigger file is a mistake, not something to play.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// Maps a file key to a weak pointer, so the table never keeps a clip in memory by itself. Once its
// last owner lets go, the next load decodes the file again and overwrites the entry. No lock
// guards the map, so loads must not overlap between threads.
std::unordered_map<std::string, std::weak_ptr<AudioClip>>& LoadedClips() {
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}

// On failure, error holds only the end of a sentence, which Load puts after the file name. An
// empty file is no failure here: it yields no bytes, and DecodeSound rejects it for matching
// neither format.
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
    // A file that did not open and one that ended before size bytes arrived both fail this test.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

AudioClip::AudioClip(std::string path, std::vector<float> samples, std::vector<unsigned char> encoded, int channels,
                     int frequency, int frames)
    : path_(std::move(path)),
      samples_(std::move(samples)),
      encoded_(std::move(encoded)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, ClipStorage storage) {
    const auto file = Resources::FindFile(path, {".wav", ".ogg"});
    if (!file) {
        Log::Error("Audio clip '" + path + "': no such sound file (tried .wav and .ogg) below '" +
                   Resources::Root().string() + "'");
        return nullptr;
    }
    // Normalising lets "a/./b.ogg" and "a/b.ogg" share one clip. The suffix keeps Decoded requests
    // apart, as an Auto load may have left a streamed clip without samples under the plain key.
    const std::string key = file->lexically_normal().string() + (storage == ClipStorage::Decoded ? "|decoded" : "");
    if (auto shared = LoadedClips()[key].lock()) return shared;

    std::string error;
    auto bytes = ReadBytes(*file, error);
    // No length exceeds infinity, so every other storage mode decodes the whole file.
    const double streamAfter = storage == ClipStorage::Auto ? kStreamSeconds : std::numeric_limits<double>::infinity();
    auto sound = bytes ? detail::DecodeSound(*bytes, streamAfter, error) : std::nullopt;
    if (!sound) {
        Log::Error("Audio clip '" + path + "': the file '" + file->string() + "' " +
                   (bytes ? "is not a usable sound: " : "") + error);
        return nullptr;
    }
    // Only ever held by shared pointers: voices keep the clip they play alive.
    if (sound->frames > std::numeric_limits<int>::max()) {
        Log::Error("Audio clip '" + path + "': the file '" + file->string() + "' is too long for a sound");
        return nullptr;
    }
    std::vector<unsigned char> encoded;
    // ClipStream decodes from these bytes while the sound plays; for a decoded clip they are
    // dropped when Load returns.
    if (sound->streamed) encoded = std::move(*bytes);
    std::shared_ptr<AudioClip> clip(new AudioClip(path, std::move(sound->samples), std::move(encoded), sound->channels,
                                                  sound->frequency, static_cast<int>(sound->frames)));
    LoadedClips()[key] = clip;
    return clip;
}

}  // namespace engine
