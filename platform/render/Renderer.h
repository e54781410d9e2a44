// The OpenGL 3.3 core renderer of the game window. It owns the GL context on an SDL window and, once
// per frame, draws the active scene through the main camera: the sky, every active mesh renderer in
// instanced batches (opaque, then water, then transparent back to front), the particles of playing
// effects in one batch, then the screen-space overlay the UI fills, and an optional statistics line
// (F3). The frame goes to an off-screen target (colour and depth) that is copied to the window and can
// be read back for screenshots.
#pragma once

#include "render/DrawQueue.h"
#include "render/Overlay.h"
#include "render/ParticleField.h"
#include "render/RenderTarget.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;

namespace platform {

class Runtime;
class Camera;

struct RenderStats {
    int drawCalls = 0;        // of the last drawn frame
    int instances = 0;        // meshes drawn, over all batches
    int particles = 0;
    double frameMs = 0.0;     // smoothed time between frames
    double renderCpuMs = 0.0; // the renderer's own CPU time in the last frame
};

class Renderer {
public:
    // Creates an OpenGL 3.3 core context on `window` (made with SDL_WINDOW_OPENGL); throws
    // std::runtime_error saying why when the driver refuses one.
    explicit Renderer(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `runtime`'s frames at its render step.
    void Install(Runtime& runtime);
    void RenderFrame(Runtime& runtime);

    // The screen-space layer of the next frame, in drawable pixels; the UI fills it and clears it.
    OverlayList& Overlay() { return _overlay; }
    // The size of what is drawn, in pixels (the window's drawable size on high-DPI screens).
    int Width() const { return _width; }
    int Height() const { return _height; }

    const RenderStats& Stats() const { return _stats; }
    void ToggleStats() { _showStats = !_showStats; }
    void SetStatsVisible(bool visible) { _showStats = visible; }
    // With drawing off a frame only advances the particles (catching up to a screenshot's time).
    void SetDrawing(bool drawing) { _drawing = drawing; }

    // Waits until the GPU has finished the frames drawn so far.
    void Finish();
    // The last drawn frame as RGBA8 rows from the top.
    void ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Impl;

    void Collect(Runtime& runtime, const Camera& camera);
    void DrawSurfaces(float time);
    void DrawParticles();
    void DrawOverlayList(const OverlayList& list);
    void StepParticles(Runtime& runtime, float dt);
    void FillStats();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<Impl> _impl;
    std::unique_ptr<RenderTarget> _target;
    DrawQueue _queue;
    ParticleField _particles;
    OverlayList _overlay;
    OverlayList _statsOverlay;
    RenderStats _stats;
    int _width = 0;
    int _height = 0;
    bool _showStats = false;
    bool _drawing = true;
    std::uint64_t _frame = 0;
    std::chrono::steady_clock::time_point _lastFrame{};
};

}  // namespace platform
