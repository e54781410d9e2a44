// A seeded ride of the game scene for the benchmarks and the frame-cost driver: the runtime booted
// straight into the game scene with the autoplay, in a data folder of its own (removed at the end),
// and, when drawn, a renderer and the UI's overlay in an off-screen window (SDL's offscreen driver
// unless SDL_VIDEODRIVER names another).
#pragma once

#include "render/Renderer.h"
#include "scene/Runtime.h"
#include "window/Window.h"

#include <filesystem>
#include <memory>

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

class GameRide {
public:
    // `width` 0: headless, nothing drawn. Throws when the window or the renderer cannot be made.
    explicit GameRide(int width = 0, int height = 0);
    ~GameRide();
    GameRide(const GameRide&) = delete;
    GameRide& operator=(const GameRide&) = delete;

    // Rides on to `seconds` of simulated time without drawing (the particles are simulated all along).
    void SkipTo(double seconds);
    // One frame of the ride: simulated, and drawn when there is a renderer.
    void Frame();
    // True when the ride should start again (before the slide's end, so that every frame is mid-ride);
    // Restart rides the reloaded scene on to the time SkipTo went to. Benchmarks keep it out of their
    // timing.
    bool NeedsRestart() const;
    void Restart();
    // Waits for the GPU to finish what was drawn.
    void Finish();

    platform::Runtime& Runtime() { return *_runtime; }
    platform::Renderer* Renderer() { return _renderer.get(); }
    platform::Window* Window() { return _window.get(); }

private:
    std::filesystem::path _dataFolder;
    std::unique_ptr<platform::Window> _window;
    std::unique_ptr<platform::Renderer> _renderer;
    std::unique_ptr<platform::Runtime> _runtime;
    double _restartAt = 0.0;
    long long _frames = 0;
};

}  // namespace bench
