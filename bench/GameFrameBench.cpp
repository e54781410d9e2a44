// One simulated frame of the whole game scene, headless: the rider under autoplay, rivals, coins,
// physics, culling, the camera rig and the HUD.
#include "GameRide.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    bench::GameRide ride;
    ride.SkipTo(10.0);  // ten seconds into the ride; it starts again there before the slide's end
    for (auto _ : state) {
        ride.Frame();
        if (ride.NeedsRestart()) {
            state.PauseTiming();
            ride.Restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
