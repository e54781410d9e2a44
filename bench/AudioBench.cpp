// The audio step's cost: five streamed stems refilled and mixed for one frame (1/60 s) on OpenAL's
// loopback mixer, the silent mixer of headless runs, and the memory the five stems hold.
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/OpenAlEngine.h"
#include "mp3/Mp3Encoder.h"
#include "scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr std::size_t kFrame = 735;

// Five different 90-second mono stems at 128 kbit/s, made once.
const std::array<std::shared_ptr<const platform::ClipInfo>, 5>& Stems() {
    static std::array<std::shared_ptr<const platform::ClipInfo>, 5> stems = [] {
        std::array<std::shared_ptr<const platform::ClipInfo>, 5> made;
        const auto folder = std::filesystem::temp_directory_path() / "rillway-audio-bench";
        std::filesystem::create_directories(folder);
        for (int stem = 0; stem < 5; ++stem) {
            std::vector<float> samples(44100 * 90);
            std::uint32_t noise = 7u + static_cast<std::uint32_t>(stem);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                noise = noise * 1664525u + 1013904223u;
                const double t = static_cast<double>(i) / 44100.0;
                samples[i] = static_cast<float>(0.2 * std::sin(2.0 * 3.14159265 * 110.0 * (stem + 1) * t) +
                                                0.05 * (static_cast<double>(noise >> 8) / 8388608.0 - 1.0));
            }
            const auto bytes = rillway_tools::EncodeMp3(samples, {44100, 1, 128, -1});
            const auto file = folder / ("stem" + std::to_string(stem) + ".mp3");
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
            made[static_cast<std::size_t>(stem)] = platform::AudioClip::FromFile(file)->Info();
        }
        return made;
    }();
    return stems;
}

std::vector<platform::VoiceState> Playing() {
    std::vector<platform::VoiceState> states(5);
    for (std::size_t i = 0; i < 5; ++i) {
        states[i].clip = Stems()[i];
        states[i].generation = 1;
        states[i].play = platform::PlayState::Playing;
        states[i].loop = true;
    }
    return states;
}

void BM_MixFiveStreamedStems(benchmark::State& state) {
    platform::OpenAlEngine engine;
    std::vector<platform::VoiceState> states = Playing();
    std::vector<std::int16_t> out(kFrame * 2);
    // Memory held once the five stems play, over what the engine holds with no voice.
    engine.Render({}, kFrame, out.data());
    const std::size_t before = mallinfo2().uordblks;
    for (int frame = 0; frame < 60; ++frame) engine.Render(states, kFrame, out.data());
    const std::size_t playing = mallinfo2().uordblks;
    int frame = 0;
    for (auto _ : state) {
        // A mute and an un-mute now and then, as the layered music does.
        if (++frame % 120 == 0) states[3].gain = states[3].gain > 0.0f ? 0.0f : 1.0f;
        engine.Render(states, kFrame, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytesPerStem"] = static_cast<double>(playing - before) / 5.0;
}
BENCHMARK(BM_MixFiveStreamedStems)->Unit(benchmark::kMicrosecond);

// The audio step of a headless run: five playing sources on the silent mixer.
void BM_SilentStepFiveSources(benchmark::State& state) {
    platform::Runtime runtime;
    std::vector<std::unique_ptr<platform::AudioClip>> clips;
    for (int i = 0; i < 5; ++i) {
        auto& source = runtime.CreateObject("Stem").AddComponent<platform::AudioSource>();
        clips.push_back(platform::AudioClip::FromFile(Stems()[static_cast<std::size_t>(i)]->file));
        source.SetClip(clips.back().get());
        source.SetLoop(true);
        source.Play();
    }
    auto& audio = runtime.Extension<platform::AudioSystem>();
    runtime.RunFrame(1.0 / 60.0);
    double seconds = runtime.GetTime().realtimeSinceStartup;
    for (auto _ : state) {
        seconds += 1.0 / 60.0;
        runtime.GetTime().realtimeSinceStartup = seconds;
        audio.Step();
    }
}
BENCHMARK(BM_SilentStepFiveSources);

}  // namespace
