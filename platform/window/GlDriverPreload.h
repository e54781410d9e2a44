// Loads the OpenGL driver ahead of the window, on a thread of its own. A software driver takes tens of
// milliseconds to load (it brings a compiler with it); meanwhile the game boots its first scene.
#pragma once

#include <thread>

namespace platform {

class GlDriverPreload {
public:
    // Starts SDL's video on this thread, the one that opens the window later. Without a display it
    // does nothing: whatever fails is the window's to report.
    GlDriverPreload();
    // Waits for the load, then lets the driver and SDL's video go once no window holds them.
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // Whether SDL's video started on a display, the driver's to load for.
    bool HasDisplay() const { return _display; }
    // Starts the driver's load on a thread of its own, once. What loads libraries on this thread
    // meanwhile waits for the driver's libraries to load.
    void Load();
    // Waits for the driver: call it before the window opens.
    void Wait();

private:
    std::thread _load;
    bool _videoStarted = false;
    bool _display = false;
    bool _loaded = false;  // written by the load's thread, read once it has ended
};

}  // namespace platform
