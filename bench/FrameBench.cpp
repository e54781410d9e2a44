// One frame of the runtime with many behaviours in a hierarchy, and the clone of a template.
#include "scene/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public platform::Behaviour {
protected:
    void OnUpdate() override { GetTransform().Rotate({0, 1, 0}, 90.0f * platform::Time::DeltaTime()); }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    platform::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    auto& root = runtime.CreateObject("Root");
    for (int i = 0; i < count; ++i) {
        auto& object = runtime.CreateObject("Spinner", &root.GetTransform());
        object.AddComponent<Spinner>();
    }
    runtime.RunFrame(1.0 / 60);
    for (auto _ : state) runtime.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000);

}  // namespace
