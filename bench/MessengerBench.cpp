// The cost of a broadcast with and without listeners: the bus is broadcast every frame in play.
#include "framework/events/Messenger.h"

#include <benchmark/benchmark.h>

namespace {

using Halcor::GameEvent;
using Halcor::Messenger;

void BM_BroadcastNobodyListens(benchmark::State& state) {
    Messenger::Cleanup();
    for (auto _ : state) Messenger::Broadcast(GameEvent::Player_LastJumpDistance, 12.5f);
}
BENCHMARK(BM_BroadcastNobodyListens);

void BM_BroadcastToListeners(benchmark::State& state) {
    Messenger::Cleanup();
    float total = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Messenger::AddListener(
            GameEvent::Player_LastJumpDistance,
            Callback<float>::From(nullptr, [&total](float distance) { total += distance; }));
    }
    for (auto _ : state) Messenger::Broadcast(GameEvent::Player_LastJumpDistance, 12.5f);
    benchmark::DoNotOptimize(total);
    Messenger::Cleanup();
}
BENCHMARK(BM_BroadcastToListeners)->Arg(1)->Arg(4);

}  // namespace
