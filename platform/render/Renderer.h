// The OpenGL 3.3 core renderer of the game window. It owns the GL context on an SDL window and, once
// per frame, draws the active scene: first what the visible surfaces sample (cameras that draw into
// textures, such as the normals camera, and the main camera's depth texture), then the main camera
// straight into the window: every active mesh renderer in instanced batches (opaque front to back,
// water first, then transparent back to front), the sky where nothing was drawn, the particles of
// playing effects in one batch, the screen-space overlay its source fills (the UI), and an optional
// statistics line (F3). A window without a depth buffer gets an off-screen target copied to it instead.
#pragma once

#include "render/DrawQueue.h"
#include "render/FramePlan.h"
#include "render/FrameView.h"
#include "render/Overlay.h"
#include "render/ParticleField.h"

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

struct SDL_Window;

namespace platform {

class Runtime;
class Camera;

struct RenderStats {
    int drawCalls = 0;        // of the last drawn frame, over all passes
    int instances = 0;        // meshes drawn by the main camera, over all batches
    int particles = 0;
    int passes = 0;           // the textures drawn before the screen, plus the screen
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
    // Keeps the programs it links in `folder` as the driver's binaries, and loads them from there on
    // later starts (see ProgramCache).
    void UseProgramCache(const std::filesystem::path& folder);
    void RenderFrame(Runtime& runtime);

    // What fills the screen-space layer of each frame (the UI's draw list): called with the layer and
    // the drawable size in pixels while the texture passes are drawn. Without one the layer keeps what
    // it holds.
    using OverlaySource = std::function<void(OverlayList& overlay, int width, int height)>;
    void SetOverlaySource(OverlaySource source) { _overlaySource = std::move(source); }
    // The screen-space layer of the next frame, in drawable pixels; its source fills it and clears it.
    OverlayList& Overlay() { return _overlay; }
    // The size of what is drawn, in pixels (the window's drawable size on high-DPI screens).
    int Width() const { return _width; }
    int Height() const { return _height; }

    const RenderStats& Stats() const { return _stats; }
    void ToggleStats() { _showStats = !_showStats; }
    void SetStatsVisible(bool visible) { _showStats = visible; }
    // With drawing off a frame only advances the particles (catching up to a screenshot's time).
    void SetDrawing(bool drawing) { _drawing = drawing; }

    // The share of the screen's size the main camera's depth texture is drawn at.
    static constexpr float kDepthTextureScale = 0.5f;

    // Waits until the GPU has finished the frames drawn so far.
    void Finish();
    // The last drawn frame as RGBA8 rows from the top; call it before the window presents the frame.
    void ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

private:
    struct Impl;
    enum class SurfaceShading { Own, Normals, Depth };

    void Collect(Runtime& runtime);
    // A surface the main camera sees: its index among the frame's candidates and its first item in the
    // draw queue (long meshes may add one item per run of them in view).
    struct VisibleCandidate {
        std::size_t candidate;
        std::size_t item;
    };
    void QueueVisible(DrawQueue& queue, const FrameView& view, std::vector<VisibleCandidate>* visible);
    void FindContacts();
    FrameNeeds Needs() const;
    void UseMatrices(const DrawQueue& queue);
    void RestrictTo(const PixelRect& region);
    void DrawCameraTexture(const PlannedPass& pass);
    void DrawDepthTexture(const PlannedPass& pass);
    void DrawScreen(float time);
    void DrawBatches(std::span<const DrawBatch> batches, const FrameView& view, SurfaceShading shading, float time,
                     bool contactFoam);
    void FillOverlay();
    void DrawSky();
    void DrawParticles();
    void DrawOverlayList(const OverlayList& list);
    void StepParticles(Runtime& runtime, float dt);
    void FillStats();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<Impl> _impl;
    DrawQueue _queue;       // what the main camera sees
    DrawQueue _aidQueue;    // what a camera drawing into a texture sees, when its view is its own
    ParticleField _particles;
    OverlayList _overlay;
    OverlaySource _overlaySource;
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
