// Benchmark of the mixer: 32 looping voices with resampling, as share of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "engine/World.h"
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

// One second of output mixed from 32 voices: 10 ms here means 1 % of one core.
void BM_AudioMix32Voices(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "dartfall-audio-bench";
    std::filesystem::create_directories(folder);
    WriteToneWav(folder / "tone.wav");
    engine::Resources::SetRoot(folder);
    engine::World world;
    auto& audio = world.GetSystem<engine::AudioSystem>();
    audio.SetOutput(engine::AudioOutput::Offline);
    for (int i = 0; i < engine::AudioSystem::kVoiceCount; ++i) {
        auto* source = world.CreateObject()->AddComponent<engine::AudioSource>();
        source->clip.path = "tone";
        source->loop = true;
        source->pitch = 1.0f + 0.01f * static_cast<float>(i);
        source->Play();
    }
    std::vector<float> out(static_cast<size_t>(audio.SampleRate()) * 2);
    for (auto _ : state) {
        audio.Mix(out.data(), audio.SampleRate());
        benchmark::DoNotOptimize(out.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AudioMix32Voices)->Unit(benchmark::kMillisecond);

}  // namespace
