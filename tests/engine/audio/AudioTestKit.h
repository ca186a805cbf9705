// Helpers of the audio tests: tiny WAV and OGG writers, a temporary resources folder and a world
// whose audio mixes offline, driven by fixed frames.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "synth/Audio.h"
#include "synth/Files.h"

namespace audio_test {

enum class WavFormat { U8, S16, F32 };

/// The shape and content of a generated sound file.
struct WavSpec {
    int rate = 48000;
    int channels = 1;
    int frames = 48000;
    WavFormat format = WavFormat::S16;
    /// Sample value at a frame (the same on every channel).
    std::function<float(int frame, int rate)> wave = [](int, int) { return 0.5f; };
};

/// A 440 Hz sine wave of that amplitude.
inline std::function<float(int, int)> Sine(float amplitude) {
    return [amplitude](int frame, int rate) {
        return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * frame / rate));
    };
}

/// A constant level: mixes add up exactly, so levels can be compared without tolerance games.
inline std::function<float(int, int)> Level(float value) {
    return [value](int, int) { return value; };
}

inline void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

/// Writes the header of a RIFF WAVE file whose samples follow.
inline void PutWavHeader(std::ofstream& out, int rate, int channels, int frames, WavFormat format) {
    const int bytesPerSample = format == WavFormat::U8 ? 1 : format == WavFormat::S16 ? 2 : 4;
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, format == WavFormat::F32 ? 3 : 1, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
    Put(out, static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    Put(out, static_cast<std::uint32_t>(8 * bytesPerSample), 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
}

/// Writes a float WAV holding exactly these interleaved samples.
inline void WriteFloatWav(const std::filesystem::path& file, const std::vector<float>& samples, int channels, int rate) {
    std::ofstream out(file, std::ios::binary);
    PutWavHeader(out, rate, channels, static_cast<int>(samples.size()) / channels, WavFormat::F32);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
}

/// Ogg Vorbis bytes of `seconds` of a test signal at the synthesizer's rate: a tone gliding up on
/// the left (and on mono), a lower one gliding down on the right, so no two frames are alike.
inline std::vector<unsigned char> OggBytes(double seconds, int channels) {
    synth::Audio audio;
    audio.channels = channels;
    audio.SetFrames(static_cast<std::size_t>(seconds * synth::kRate));
    for (std::size_t f = 0; f < audio.Frames(); ++f) {
        const double t = static_cast<double>(f) / synth::kRate;
        for (int c = 0; c < channels; ++c) {
            const double hertz = c == 0 ? 300 + 40 * t : 500 - 30 * t;
            audio.samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * hertz * t));
        }
    }
    return synth::EncodeOgg(audio);
}

/// Writes these bytes as a file.
inline void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Writes a RIFF WAVE file.
inline void WriteWav(const std::filesystem::path& file, const WavSpec& spec) {
    std::ofstream out(file, std::ios::binary);
    PutWavHeader(out, spec.rate, spec.channels, spec.frames, spec.format);
    for (int f = 0; f < spec.frames; ++f) {
        const float v = spec.wave(f, spec.rate);
        for (int c = 0; c < spec.channels; ++c) {
            if (spec.format == WavFormat::U8) {
                Put(out, static_cast<std::uint32_t>(std::lround(128 + 127 * v)), 1);
            } else if (spec.format == WavFormat::S16) {
                Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(32767 * v))), 2);
            } else {
                std::uint32_t bits;
                std::memcpy(&bits, &v, 4);
                Put(out, bits, 4);
            }
        }
    }
}

/// A fresh folder under the system's temporary folder, removed at the end of the test; the
/// process id keeps two test runs on one machine apart.
class TempFolder {
public:
    TempFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("dartfall-audio-") + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" +
                           test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The frame time of every test frame: 800 output frames at 48 kHz.
inline constexpr float kFrame = 1.0f / 60.0f;

/// A world whose resources root is a temporary folder and whose audio mixes offline.
class AudioWorld : public testing::Test {
protected:
    AudioWorld() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(folder.Path());
        audio.SetOutput(engine::AudioOutput::Offline);
    }
    ~AudioWorld() override { engine::Resources::SetRoot(previousRoot_); }

    /// Writes `<name>.wav` into the resources folder.
    void MakeWav(const std::string& name, const WavSpec& spec = {}) {
        const auto file = folder.Path() / (name + ".wav");
        std::filesystem::create_directories(file.parent_path());
        WriteWav(file, spec);
    }

    /// A new object at `position` with an audio source whose clip is the resource `clipPath`.
    engine::AudioSource& MakeSource(const std::string& clipPath, engine::Vec3 position = {}) {
        engine::Object* object = world.CreateObject("Speaker");
        object->GetTransform().SetPosition(position);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->clip = engine::Asset<engine::AudioClip>(clipPath);
        return *source;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    /// The left channel's mean over a block mixed after a settling block (gain ramps end there).
    float MixedLevel() {
        std::vector<float> block(2 * 256);
        audio.Mix(block.data(), 256);
        audio.Mix(block.data(), 256);
        double sum = 0;
        for (int i = 0; i < 256; ++i) sum += block[2 * static_cast<std::size_t>(i)];
        return static_cast<float>(sum / 256);
    }

    TempFolder folder;
    engine::World world;
    engine::AudioSystem& audio = world.GetSystem<engine::AudioSystem>();

private:
    std::filesystem::path previousRoot_;
};

}  // namespace audio_test
