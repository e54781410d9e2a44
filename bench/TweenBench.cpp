// Stepping many float tweens per frame, alone and inside sequences; steady state allocates nothing.
#include "scene/Runtime.h"
#include "tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_FloatTweens(benchmark::State& state) {
    platform::Runtime runtime;
    const auto count = static_cast<std::size_t>(state.range(0));
    // Sized once and never grown, so the pointers the tweens keep into it stay valid through every
    // step.
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* target = &values[i];
        platform::Tweens::To([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 1.0f)
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
    auto& engine = runtime.Extension<platform::TweenEngine>();
    // One step ahead of the timing, so that whatever the engine does only on its first update
    // stays out of the measured loop.
    engine.Update(1.0f / 60, 1.0f / 60);
    for (auto _ : state) {
        engine.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}
BENCHMARK(BM_FloatTweens)->Arg(1000);

void BM_SequencesOfFloatTweens(benchmark::State& state) {
    platform::Runtime runtime;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    // Values are taken in pairs, one sequence to a pair: 1000 values make 500 sequences, and an
    // odd last value would be left without a tween.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        float* a = &values[i];
        float* b = &values[i + 1];
        platform::Tweens::Sequence()
            .Append(platform::Tweens::Value(0.0f, 1.0f, 0.5f, [a](float v) { *a = v; }))
            .Join(platform::Tweens::Value(0.0f, 1.0f, 1.0f, [b](float v) { *b = v; }))
            .AppendInterval(0.25f)
            .SetLoops(-1, platform::LoopType::Restart);
    }
    auto& engine = runtime.Extension<platform::TweenEngine>();
    engine.Update(1.0f / 60, 1.0f / 60);
    for (auto _ : state) {
        engine.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    // Counts tweens, two to a sequence, rather than sequences: 1000 per iteration for the argument
    // 1000, so the rate can be set beside that of BM_FloatTweens.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}
BENCHMARK(BM_SequencesOfFloatTweens)->Arg(1000);

}  // namespace
