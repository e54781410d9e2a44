// Building the slide of a 300-second song from the game's own content, and one frame of culling over
// every object the build registered.
#include "game/track/CameraSimpleCulling.h"
#include "game/track/TrackGenerator.h"

#include "Registration.h"
#include "assets/AssetDatabase.h"
#include "scene/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildSlide300Seconds(benchmark::State& state) {
    RegisterTypes();
    Rillway::TrackGenerator::SetSongSecondsOverride(300.0f);
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    runtime.LoadSceneNow(1);  // warm the asset cache: pieces, meshes and templates load once
    for (auto _ : state) runtime.LoadSceneNow(1);
    state.counters["points"] = static_cast<double>(Rillway::TrackGenerator::TrackPointTypes().size());
    Rillway::TrackGenerator::SetSongSecondsOverride(std::nullopt);
}
BENCHMARK(BM_BuildSlide300Seconds)->Unit(benchmark::kMillisecond);

void BM_CullingFrame(benchmark::State& state) {
    RegisterTypes();
    Rillway::TrackGenerator::SetSongSecondsOverride(300.0f);
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    runtime.LoadSceneNow(1);
    runtime.RunFrame(1.0 / 60);  // the spawners' first frame registers coins and rivals too
    auto* culling = Rillway::CameraSimpleCulling::Instance();
    for (auto _ : state) culling->Cull();
    state.counters["objects"] = static_cast<double>(culling->ObjectCullings().size());
    Rillway::TrackGenerator::SetSongSecondsOverride(std::nullopt);
}
BENCHMARK(BM_CullingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
