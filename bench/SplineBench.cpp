// The spline path of a full slide (1000 control points): rebuilding its sample table, evaluating at a
// percent, projecting a point beside it, and a follower's frame.
#include "scene/Runtime.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using platform::ControlPoint;
using platform::vec3;

// Bumps every few units along +z, swaying sideways, with smooth handles a third of the way to the
// neighbours.
std::vector<ControlPoint> Slide(int count) {
    std::vector<ControlPoint> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float z = 2.5f * static_cast<float>(i);
        points[i].position = {3.0f * std::sin(z * 0.02f), (i % 2 == 0 ? 0.0f : 0.8f) - 0.05f * z, z};
    }
    for (int i = 0; i < count; ++i) {
        vec3 previous = points[i == 0 ? 0 : i - 1].position;
        vec3 next = points[i + 1 == count ? i : i + 1].position;
        vec3 handle = (next - previous) / 6.0f;
        points[i].tangent = points[i].position - handle;
        points[i].tangent2 = points[i].position + handle;
    }
    return points;
}

struct SlideFixture {
    platform::Runtime runtime;
    platform::SplinePath& path = runtime.CreateObject("Path").AddComponent<platform::SplinePath>();
    SlideFixture() { path.SetPoints(Slide(1000)); }
};

// Two slides a hair apart in turn, so that every iteration builds a table (a path keeps the table of
// unchanged points).
void BM_SplineRebuild(benchmark::State& state) {
    SlideFixture slide;
    std::vector<ControlPoint> shapes[2] = {Slide(1000), Slide(1000)};
    shapes[1][500].position.y += 0.01f;
    std::size_t next = 0;
    for (auto _ : state) {
        slide.path.SetPoints(shapes[next], platform::Space::Self);
        next ^= 1;
    }
    state.counters["samples"] = slide.path.SampleCount();
}
BENCHMARK(BM_SplineRebuild)->Unit(benchmark::kMillisecond);

void BM_SplineEvaluate(benchmark::State& state) {
    SlideFixture slide;
    double percent = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slide.path.Evaluate(percent));
        percent += 0.000618;
        if (percent > 1.0) percent -= 1.0;
    }
}
BENCHMARK(BM_SplineEvaluate);

// A rider in flight: a point a little above and beside the path, moving along it.
void BM_SplineProject(benchmark::State& state) {
    SlideFixture slide;
    std::vector<vec3> targets;
    for (int i = 0; i < 256; ++i)
        targets.push_back(slide.path.EvaluatePosition(i / 256.0) + vec3(0.7f, 1.5f, 0.3f));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slide.path.Project(targets[next]));
        next = (next + 1) % targets.size();
    }
}
BENCHMARK(BM_SplineProject);

void BM_SplineFollowerFrame(benchmark::State& state) {
    SlideFixture slide;
    auto& follower = slide.runtime.CreateObject("Rider").AddComponent<platform::SplineFollower>();
    follower.SetPath(&slide.path);
    follower.SetFollowSpeed(20.0f);
    for (auto _ : state) {
        slide.runtime.RunFrame(1.0 / 60);
        if (follower.Percent() >= 1.0) follower.Restart();
    }
}
BENCHMARK(BM_SplineFollowerFrame);

}  // namespace
