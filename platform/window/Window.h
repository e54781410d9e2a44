// The SDL window the game runs in, and the pump that turns its events into runtime signals
// (quit, application pause on hide, minimise or focus loss).
#pragma once

#include "core/Event.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

class Runtime;

class Window {
public:
    // Opens a resizable, high-DPI aware window; throws std::runtime_error (with SDL's reason) when
    // there is no display to open it on.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers pending events: closing asks the runtime to quit; hiding, minimising or losing focus
    // pauses the application and showing, restoring or regaining focus resumes it.
    void PumpEvents(Runtime& runtime);
    // Shows the frame (a plain sky colour until the renderer draws into the window).
    void Present();

    SDL_Window* Handle() const { return _window; }

    // The one gesture of play: true when a mouse button, a finger or the space bar goes down and
    // nothing else holds, false when the last of them comes up.
    Event<bool> onHold;

private:
    SDL_Window* _window = nullptr;
    bool _hidden = false;
    bool _minimised = false;
    bool _unfocused = false;
    int _holds = 0;
};

}  // namespace platform
