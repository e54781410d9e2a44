// One physics world step with many trigger colliders moving along the slide (coins and rivals) and
// a rider's trigger passing through them: pose syncing, the broad and narrow phases and the contact
// bookkeeping. Steady state allocates nothing.
#include "physics/PhysicsWorld.h"
#include "physics/SphereCollider.h"
#include "scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 2.0f;  // along the slide, between neighbours

void BM_PhysicsStepWithMovingTriggers(benchmark::State& state) {
    platform::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    struct Mover {
        platform::Transform* transform;
        float speed;
    };
    const float length = kSpacing * static_cast<float>(count);
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        platform::SceneObject& object = runtime.CreateObject("Mover");
        const float lane = static_cast<float>(i % 3 - 1);
        object.GetTransform().SetPosition({lane, 0.0f, static_cast<float>(i) * kSpacing});
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.SetRadius(0.6f);
        sphere.SetIsTrigger(true);
        movers.push_back({&object.GetTransform(), 8.0f});  // they keep their spacing
    }
    platform::SceneObject& rider = runtime.CreateObject("Rider");
    auto& riderSphere = rider.AddComponent<platform::SphereCollider>();
    riderSphere.SetRadius(0.9f);
    riderSphere.SetIsTrigger(true);
    movers.push_back({&rider.GetTransform(), 25.0f});

    auto& world = runtime.Extension<platform::PhysicsWorld>();
    auto advance = [&movers, length] {
        for (Mover& mover : movers) {
            platform::vec3 position = mover.transform->Position();
            position.z += mover.speed * kStep;
            if (position.z > length) position.z -= length;
            mover.transform->SetPosition(position);
        }
    };
    for (int i = 0; i < 100; ++i) {  // warm up: every pair the rider meets has been met once
        advance();
        world.Step(kStep);
    }
    for (auto _ : state) {
        advance();
        world.Step(kStep);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(count));
}
BENCHMARK(BM_PhysicsStepWithMovingTriggers)->Arg(200)->Arg(1000);

}  // namespace
