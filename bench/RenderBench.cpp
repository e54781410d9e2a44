// Rendered frames of the game scene under autoplay, drawn by the OpenGL renderer into an off-screen
// window (SDL's offscreen driver unless SDL_VIDEODRIVER names another), at the phone size and at twice
// that, each timed on the wall clock up to the GPU's finish:
//   - BM_RenderGameFrame: the same still frame twenty seconds into a seeded ride, drawn again and again;
//   - BM_RenderGameFrameMoving: the ride going on from there, a frame simulated and drawn per iteration,
//     so that the camera rides, the score counts and the notices fade, and text and UI costs show.
// Every iteration also draws a frame of the floor program (FloorProgram.h) into the same window, timed
// apart, so that each figure is reported against the floor measured at the same moments: `xFloor` is the
// frame's time over the floor's. Counters: the frame's draw calls, instances, passes, the renderer's own
// CPU time, the fragments rasterized per pixel over the timed frames (on drivers with pipeline
// statistics) and the fragments shaded per pixel over frames drawn after them (see FragmentCount.h).
#include "FloorProgram.h"
#include "FragmentCount.h"
#include "GameRide.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void RenderBench(benchmark::State& state, bool moving) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    std::unique_ptr<bench::GameRide> ride;
    try {
        ride = std::make_unique<bench::GameRide>(width, height);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    ride->SkipTo(20.0);
    platform::Renderer& renderer = *ride->Renderer();
    platform::Runtime& runtime = ride->Runtime();
    auto frame = [&] {
        if (moving) {
            ride->Frame();
        } else {
            renderer.RenderFrame(runtime);
        }
        ride->Finish();
    };
    // Mesh uploads and the driver's first compiles of each shader come before the timing.
    for (int i = 0; i < 5; ++i) frame();
    bench::FloorProgram floor(ride->Window()->Handle());
    for (int i = 0; i < 3; ++i) {
        floor.Draw(0.0f);
        floor.Finish();
    }
    ride->Finish();  // nothing to wait for: it makes the renderer's context current
    bench::FragmentCount fragments(bench::FragmentCount::What::Rasterized);  // on the renderer's context

    double floorSeconds = 0.0;
    double frameSeconds = 0.0;
    double rasterized = 0.0;
    float time = 0.0f;
    for (auto _ : state) {
        ride->Finish();  // nothing to wait for: it makes the renderer's context current for the query
        fragments.Begin();
        auto start = Clock::now();
        frame();
        const double seconds = Seconds(start);
        rasterized += static_cast<double>(fragments.End());
        state.SetIterationTime(seconds);
        frameSeconds += seconds;
        start = Clock::now();
        floor.Draw(time += 1.0f / 60.0f);
        floor.Finish();
        floorSeconds += Seconds(start);
        if (ride->NeedsRestart()) ride->Restart();  // untimed: manual timing counts only the above
    }
    // Untimed: the fragments shaded over a few more frames.
    constexpr int kCountedFrames = 30;
    ride->Finish();
    bench::FragmentCount shadedCount(bench::FragmentCount::What::Shaded);
    shadedCount.Begin();
    for (int i = 0; i < kCountedFrames; ++i) frame();
    const auto shaded = static_cast<double>(shadedCount.End());
    ride->Finish();  // the fragment counts' queries go with the renderer's context
    const auto iterations = static_cast<double>(state.iterations());
    const double pixels = static_cast<double>(width) * height;
    const platform::RenderStats& stats = renderer.Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["passes"] = stats.passes;
    state.counters["renderCpuMs"] = stats.renderCpuMs;
    state.counters["floorMs"] = floorSeconds * 1000.0 / iterations;
    state.counters["xFloor"] = floorSeconds > 0.0 ? frameSeconds / floorSeconds : 0.0;
    state.counters["fragmentsPerPixel"] = shaded / kCountedFrames / pixels;
    if (fragments.Available()) state.counters["rasterizedPerPixel"] = rasterized / iterations / pixels;
}

void BM_RenderGameFrame(benchmark::State& state) {
    RenderBench(state, false);
}
void BM_RenderGameFrameMoving(benchmark::State& state) {
    RenderBench(state, true);
}

BENCHMARK(BM_RenderGameFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);
BENCHMARK(BM_RenderGameFrameMoving)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

// The floor alone, in a window of its own.
void BM_RenderFloor(benchmark::State& state) {
    std::unique_ptr<bench::GameRide> ride;
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    try {
        ride = std::make_unique<bench::GameRide>(width, height);  // the window, as the game opens it
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    bench::FloorProgram floor(ride->Window()->Handle());
    bench::FragmentCount fragments(bench::FragmentCount::What::Rasterized);
    float time = 0.0f;
    for (int i = 0; i < 3; ++i) {
        floor.Draw(time);
        floor.Finish();
    }
    double rasterized = 0.0;
    for (auto _ : state) {
        fragments.Begin();
        const auto start = Clock::now();
        floor.Draw(time += 1.0f / 60.0f);
        floor.Finish();
        state.SetIterationTime(Seconds(start));
        rasterized += static_cast<double>(fragments.End());
    }
    const double pixels = static_cast<double>(width) * height;
    bench::FragmentCount shadedCount(bench::FragmentCount::What::Shaded);
    shadedCount.Begin();
    floor.Draw(time);
    const auto shaded = static_cast<double>(shadedCount.End());
    state.counters["fragmentsPerPixel"] = shaded / pixels;
    if (fragments.Available()) {
        state.counters["rasterizedPerPixel"] = rasterized / static_cast<double>(state.iterations()) / pixels;
    }
}
BENCHMARK(BM_RenderFloor)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

}  // namespace
