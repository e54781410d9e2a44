// One rendered frame of the game scene, twenty seconds into a ride under autoplay, drawn by the OpenGL
// renderer into an off-screen window (SDL's offscreen driver unless SDL_VIDEODRIVER names another),
// at the phone size and at twice that. The ride is seeded, so every run draws the same frame, and timed
// on the wall clock up to the GPU's finish. Reports the frame's draw calls, instances, passes and the
// renderer's own CPU time as counters.
#include "game/flow/AutoPlayer.h"
#include "game/track/TrackGenerator.h"

#include "Registration.h"
#include "assets/AssetDatabase.h"
#include "core/Random.h"
#include "render/Renderer.h"
#include "scene/Runtime.h"
#include "ui/UiOverlay.h"
#include "window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void BM_RenderGameFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto width = static_cast<int>(state.range(0));
    auto height = static_cast<int>(state.range(1));
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    try {
        window = std::make_unique<platform::Window>("Rillway bench", width, height);
        renderer = std::make_unique<platform::Renderer>(window->Handle());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    RegisterTypes();
    platform::Random::Seed(7);  // the same slide and the same frame on every run
    Rillway::TrackGenerator::SetSongSecondsOverride(std::nullopt);
    {
        platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
        InstallStartupHooks(runtime);
        renderer->Install(runtime);
        platform::InstallUiOverlay(*renderer, runtime);
        runtime.Boot(1);
        runtime.CreateObject("Auto Play").AddComponent<Rillway::AutoPlayer>();
        renderer->SetDrawing(false);
        for (int i = 0; i < 1200; ++i) runtime.RunFrame(1.0 / 60.0);  // twenty seconds into the ride
        renderer->SetDrawing(true);
        // Mesh uploads and the driver's first compiles of each shader come before the timing.
        for (int i = 0; i < 3; ++i) {
            renderer->RenderFrame(runtime);
            renderer->Finish();
        }
        for (auto _ : state) {
            renderer->RenderFrame(runtime);
            renderer->Finish();
        }
        state.counters["drawCalls"] = renderer->Stats().drawCalls;
        state.counters["instances"] = renderer->Stats().instances;
        state.counters["passes"] = renderer->Stats().passes;
        state.counters["renderCpuMs"] = renderer->Stats().renderCpuMs;
        runtime.Shutdown();
    }
    renderer.reset();
}
BENCHMARK(BM_RenderGameFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
