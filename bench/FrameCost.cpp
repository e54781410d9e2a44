// rillway_frame_cost: the cost of the game's frames, for paired runs of two builds and for callgrind.
//   rillway_frame_cost sim    [--frames N] [--at S]            headless frames of the game scene
//   rillway_frame_cost render [--frames N] [--at S] [--size WxH] drawn frames of a moving ride
//   rillway_frame_cost floor  [--frames N] [--size WxH]        the floor program's frames
//   rillway_frame_cost slide  [--frames N]                     builds of a 300-second slide (N loads of
//                                                              the game scene after a first, warm one)
//   rillway_frame_cost digest [--frames N]                     a digest of the simulation, to tell that a
//                                                              change kept the ride exactly as it was
// The digest rides N frames (4800 unless given, at most 5000: the ride ends soon after) from the start
// and prints one FNV-1a hash, every 600 frames and at the end, over the bits of every object's active
// flag and world placement in scene order.
// Each rides (or draws) up to --at seconds first, warms up, then times --frames frames one by one and
// prints one line: the median and mean milliseconds of a frame and, when drawn, the draw calls, the
// fragments shaded per pixel (those that pass the depth test, see FragmentCount.h), the fragments
// rasterized per pixel (the driver's own count, which on llvmpipe includes what the depth test rejects)
// and, for the game's frames, the median milliseconds until the frame is handed to the driver (submitMs).
// The shaded fragments are counted over the same frames drawn again after the timed ones (the ride
// started again from the same seed), since counting them changes what the driver runs. Under callgrind
// (valgrind --tool=callgrind --instr-atstart=no) only the timed frames are counted, on every thread:
// the instructions divided by the frames are the instructions of one frame.
#include "FloorProgram.h"
#include "Registration.h"
#include "game/track/TrackGenerator.h"

#include "FragmentCount.h"
#include "GameRide.h"
#include "assets/AssetDatabase.h"
#include "core/Fnv1a.h"
#include "core/Random.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define RW_COUNT_START() CALLGRIND_START_INSTRUMENTATION
#define RW_COUNT_STOP() CALLGRIND_STOP_INSTRUMENTATION
#else
#define RW_COUNT_START()
#define RW_COUNT_STOP()
#endif

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Settings {
    std::string mode;
    int frames = 0;  // 0: the mode's own count
    double at = 20.0;
    int width = 540;
    int height = 960;
};

Settings Parse(int argc, char** argv) {
    Settings settings;
    if (argc < 2) throw std::invalid_argument("name a mode: sim, render or floor");
    settings.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--frames") {
            settings.frames = std::max(std::stoi(value), 1);
        } else if (option == "--at") {
            settings.at = std::stod(value);
        } else if (option == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &settings.width, &settings.height) != 2) {
                throw std::invalid_argument("--size takes WxH");
            }
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    if (settings.mode != "sim" && settings.mode != "render" && settings.mode != "floor" &&
        settings.mode != "slide" && settings.mode != "digest") {
        throw std::invalid_argument("unknown mode " + settings.mode);
    }
    if (settings.frames == 0) settings.frames = settings.mode == "digest" ? 4800 : 300;
    settings.frames = std::min(settings.frames, settings.mode == "digest" ? 5000 : 2400);  // within one ride
    return settings;
}

// Times `frames` calls of `frame`, counted by callgrind when it runs under it. The rides are long enough
// for any number of frames a run asks for here without starting again.
std::vector<double> TimeFrames(int frames, const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    RW_COUNT_START();
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    RW_COUNT_STOP();
    return times;
}

struct Fragments {
    double shaded = 0.0;
    double rasterized = 0.0;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// `submitted`: of each drawn frame, the calling thread's time until the frame is handed to the driver
// (the simulation, the UI and the draw calls); what the frame takes beyond it is the wait for the
// driver's rasteriser threads. Empty for the floor program.
void Print(const Settings& settings, std::vector<double> times, Fragments fragments, int drawCalls,
           std::vector<double> submitted = {}) {
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    const double median = Median(std::move(times));
    std::printf("mode=%s frames=%d medianMs=%.4f meanMs=%.4f", settings.mode.c_str(), settings.frames, median,
                mean);
    if (settings.mode == "render" || settings.mode == "floor") {
        const double pixels = static_cast<double>(settings.width) * static_cast<double>(settings.height);
        const double perPixel = pixels * settings.frames;
        std::printf(" fragmentsPerPixel=%.3f rasterizedPerPixel=%.3f drawCalls=%d", fragments.shaded / perPixel,
                    fragments.rasterized / perPixel, drawCalls);
    }
    if (!submitted.empty()) std::printf(" submitMs=%.4f", Median(std::move(submitted)));
    std::printf("\n");
}

// FNV-1a over the bits of the placements, the flags and the names of an object and its subtree.
class Digest {
public:
    void Add(const platform::SceneObject& object) {
        const platform::Transform& transform = object.GetTransform();
        _hash.Add(object.Name());
        _hash.AddBits(object.ActiveSelf());
        _hash.AddBits(transform.Position());
        _hash.AddBits(transform.Rotation());
        _hash.AddBits(transform.LocalScale());
        for (const platform::Transform* child : transform.Children()) Add(child->Owner());
    }
    unsigned long long Value() const { return _hash.Value(); }

private:
    platform::Fnv1a _hash;
};

// Times `frames` frames of `frame` under the driver's rasterized count, then, once `again` has put the
// ride back to where the timed frames began, draws them again under the shaded count.
std::vector<double> TimeAndCount(int frames, const std::function<void()>& frame, const std::function<void()>& again,
                                 Fragments& fragments) {
    std::vector<double> times;
    {
        bench::FragmentCount rasterized(bench::FragmentCount::What::Rasterized);  // on the current context
        rasterized.Begin();
        times = TimeFrames(frames, frame);
        fragments.rasterized = static_cast<double>(rasterized.End());
    }
    again();
    bench::FragmentCount shaded(bench::FragmentCount::What::Shaded);
    shaded.Begin();
    for (int i = 0; i < frames; ++i) frame();
    fragments.shaded = static_cast<double>(shaded.End());
    return times;
}

int RunDigest(int frames) {
    bench::GameRide ride;
    Digest digest;
    for (int frame = 1; frame <= frames; ++frame) {
        ride.Frame();
        for (const platform::Scene* scene : ride.Runtime().LoadedScenes()) {
            for (const platform::SceneObject* root : scene->RootObjects()) digest.Add(*root);
        }
        for (const platform::SceneObject* root : ride.Runtime().PersistentScene().RootObjects()) digest.Add(*root);
        if (frame % 600 == 0 || frame == frames) std::printf("frame=%d digest=%016llx\n", frame, digest.Value());
    }
    return 0;
}

int Run(const Settings& settings) {
    if (settings.mode == "digest") return RunDigest(settings.frames);
    if (settings.mode == "slide") {
        RegisterTypes();
        Rillway::TrackGenerator::SetSongSecondsOverride(300.0f);
        platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
        platform::Random::Seed(7);
        runtime.LoadSceneNow(1);  // pieces, meshes and templates load once
        Print(settings, TimeFrames(settings.frames, [&runtime] { runtime.LoadSceneNow(1); }), {}, 0);
        Rillway::TrackGenerator::SetSongSecondsOverride(std::nullopt);
        return 0;
    }
    if (settings.mode == "sim") {
        bench::GameRide ride;
        ride.SkipTo(settings.at);
        for (int i = 0; i < 60; ++i) ride.Frame();
        Print(settings, TimeFrames(settings.frames, [&ride] { ride.Frame(); }), {}, 0);
        return 0;
    }
    if (settings.mode == "render") {
        bench::GameRide ride(settings.width, settings.height);
        ride.SkipTo(settings.at);
        std::vector<double> submitted;
        submitted.reserve(static_cast<std::size_t>(settings.frames) * 2 + 20);
        auto frame = [&ride, &submitted] {
            const auto start = std::chrono::steady_clock::now();
            ride.Frame();
            submitted.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ride.Finish();
        };
        for (int i = 0; i < 10; ++i) frame();  // uploads and the driver's first compiles of each shader
        submitted.clear();
        Fragments fragments;
        int drawCalls = 0;
        std::vector<double> timedSubmits;
        auto times = TimeAndCount(settings.frames, frame, [&] {
            drawCalls = ride.Renderer()->Stats().drawCalls;
            timedSubmits = submitted;
            ride.Restart();  // the same frames again
            for (int i = 0; i < 10; ++i) frame();
        }, fragments);
        Print(settings, std::move(times), fragments, drawCalls, timedSubmits);
        return 0;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    SDL_Window* window =
        SDL_CreateWindow("Rillway floor", 0, 0, settings.width, settings.height, SDL_WINDOW_OPENGL);
    if (!window) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    {
        bench::FloorProgram floor(window);
        float time = 0.0f;
        auto frame = [&floor, &time] {
            floor.Draw(time += 1.0f / 60.0f);
            floor.Finish();
        };
        for (int i = 0; i < 10; ++i) frame();
        Fragments fragments;
        auto times = TimeAndCount(settings.frames, frame, [&time] { time = 10.0f / 60.0f; }, fragments);  // the same frames again
        Print(settings, std::move(times), fragments, 2);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(Parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rillway_frame_cost: %s\n", error.what());
        return 1;
    }
}
