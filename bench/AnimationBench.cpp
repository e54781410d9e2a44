// Sampling playing clips: one frame with many figures, each playing a looping clip of eight curves
// on its children, the size of a rider's riding clip.
#include "anim/Animation.h"
#include "scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Builds one clip, adds it to every figure while that figure is inactive, then times whole runtime
// frames after an untimed first one.
platform::AnimationClip MakeRideClip() {
    using platform::Keyframe;
    using platform::KeyMode;
    std::vector<platform::AnimationCurve> curves;
    const char* properties[] = {"localPosition", "localEulerAngles", "localScale"};
    for (int part = 0; part < 8; ++part) {
        std::vector<Keyframe> keys;
        for (int k = 0; k < 5; ++k) {
            // Five keys at 0, 0.6, 1.2, 1.8 and 2.4 s span exactly the clip's length.
            const float t = 0.6f * static_cast<float>(k);
            // Alternates 0 and 1; keys 0 and 4 get the same value, so the loop has no jump at its
            // seam.
            const float v = static_cast<float>((k + part) % 2);
            keys.push_back(Keyframe{t, {v, 1.0f + v, -v}, KeyMode::Smooth});
        }
        // Curves part and part + 4 share a child but differ in property: Part0 gets localPosition
        // from 0 and localEulerAngles from 4.
        curves.emplace_back("Part" + std::to_string(part % 4), properties[part % 3], std::move(keys));
    }
    return platform::AnimationClip("Ride", 2.4f, platform::WrapMode::Loop, std::move(curves));
}

void BM_SampleClips(benchmark::State& state) {
    platform::AnimationClip clip = MakeRideClip();
    platform::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& figure = runtime.CreateObject("Figure");
        // These names must match the ones the curves use.
        for (int part = 0; part < 4; ++part)
            runtime.CreateObject("Part" + std::to_string(part), &figure.GetTransform());
        figure.SetActive(false);
        auto& animation = figure.AddComponent<platform::Animation>();
        animation.AddClip(clip);
        figure.SetActive(true);
    }
    // Keeps first-frame work out of the timing.
    runtime.RunFrame(1.0 / 60);
    for (auto _ : state) runtime.RunFrame(1.0 / 60);
    // Items are figures, so the rate reads as figures per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SampleClips)->Arg(100)->Arg(1000);

}  // namespace
