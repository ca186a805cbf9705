// Benchmarks of the mixer (32 looping voices with resampling, as share of one core; streamed music
// among short sounds) and of loading a music track.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace {

// A one-second 22,050 Hz mono tone, so the mixer resamples it to the output rate.
void WriteToneWav(const std::filesystem::path& file) {
    const std::uint32_t rate = 22050, count = rate;
    auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + count * 2);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, rate);
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, count * 2);
    for (std::uint32_t i = 0; i < count; ++i) u16(out, static_cast<std::uint16_t>(std::sin(i * 0.125) * 12000));
}

const std::filesystem::path kMusic = DARTFALL_MUSIC_DIR;
const char* const kTracks[] = {"music_level", "music_boss"};

// A resources folder holding the tone and two of the game's music tracks (rendered by the build).
class BenchFolder {
public:
    BenchFolder() : path_(std::filesystem::temp_directory_path() / "dartfall-audio-bench") {
        std::filesystem::create_directories(path_);
        WriteToneWav(path_ / "tone.wav");
        for (const char* track : kTracks)
            std::filesystem::copy_file(kMusic / (std::string(track) + ".ogg"), path_ / (std::string(track) + ".ogg"),
                                       std::filesystem::copy_options::overwrite_existing);
        engine::Resources::SetRoot(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::filesystem::path path_;
};

void PlayLooping(engine::World& world, const std::string& clip, float pitch) {
    auto* source = world.CreateObject()->AddComponent<engine::AudioSource>();
    source->clip.path = clip;
    source->loop = true;
    source->pitch = pitch;
    source->Play();
}

// One second of output mixed offline from `streamed` music tracks (decoded as they play, in the
// mix) and short tones filling the other voices: 10 ms here means 1 % of one core.
void MixOneSecond(benchmark::State& state, int streamed) {
    BenchFolder folder;
    engine::World world;
    auto& audio = world.GetSystem<engine::AudioSystem>();
    audio.SetOutput(engine::AudioOutput::Offline);
    for (int i = 0; i < streamed; ++i) PlayLooping(world, kTracks[i], 1);
    for (int i = streamed; i < engine::AudioSystem::kVoiceCount; ++i)
        PlayLooping(world, "tone", 1.0f + 0.01f * static_cast<float>(i));
    std::vector<float> out(static_cast<size_t>(audio.SampleRate()) * 2);
    for (auto _ : state) {
        audio.Mix(out.data(), audio.SampleRate());
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_AudioMix32Voices(benchmark::State& state) { MixOneSecond(state, 0); }
BENCHMARK(BM_AudioMix32Voices)->Unit(benchmark::kMillisecond);

void BM_AudioMix2StreamedTracksAnd30Voices(benchmark::State& state) { MixOneSecond(state, 2); }
BENCHMARK(BM_AudioMix2StreamedTracksAnd30Voices)->Unit(benchmark::kMillisecond);

// Loading one music track as a scene load does (0: streamed, headers only) or decoded whole (1).
void BM_AudioLoadMusicTrack(benchmark::State& state) {
    BenchFolder folder;
    const auto storage = state.range(0) == 0 ? engine::ClipStorage::Auto : engine::ClipStorage::Decoded;
    for (auto _ : state) {
        auto clip = engine::AudioClip::Load(kTracks[0], storage);
        benchmark::DoNotOptimize(clip.get());
    }
}
BENCHMARK(BM_AudioLoadMusicTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
