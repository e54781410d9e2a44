// One simulated frame of the whole game scene, headless: the rider under autoplay, rivals, coins,
// physics, culling and the camera rig.
#include "game/flow/AutoPlayer.h"
#include "game/track/TrackGenerator.h"

#include "Registration.h"
#include "assets/AssetDatabase.h"
#include "framework/events/Messenger.h"
#include "scene/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    RegisterTypes();
    Rillway::TrackGenerator::SetSongSecondsOverride(std::nullopt);
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    InstallStartupHooks(runtime);
    runtime.Boot(1);
    runtime.CreateObject("Auto Play").AddComponent<Rillway::AutoPlayer>();
    constexpr double frame = 1.0 / 60.0;
    for (int i = 0; i < 600; ++i) runtime.RunFrame(frame);  // ten seconds into the ride
    long long frames = 0;
    for (auto _ : state) {
        runtime.RunFrame(frame);
        // Start the ride again before it reaches the end, so every measured frame is mid-ride.
        if (++frames % 3000 == 0) {
            state.PauseTiming();
            runtime.LoadSceneNow(1);
            runtime.CreateObject("Auto Play").AddComponent<Rillway::AutoPlayer>();
            for (int i = 0; i < 600; ++i) runtime.RunFrame(frame);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
