// The SDL window the game runs in, and the pump that turns its events into runtime signals
// (quit, application pause on hide, minimise or focus loss).
#pragma once

#include "core/Event.h"

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace platform {

class Runtime;

class Window {
public:
    // Opens a resizable, high-DPI aware window for OpenGL drawing; throws std::runtime_error (with
    // SDL's reason) when there is no display to open it on.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers pending events: closing asks the runtime to quit; hiding, minimising or losing focus
    // pauses the application and showing, restoring or regaining focus resumes it.
    void PumpEvents(Runtime& runtime);
    // Shows the frame the renderer drew (swaps the OpenGL buffers).
    void Present();
    // The size of the window's drawing surface in pixels (larger than its size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;

    SDL_Window* Handle() const { return _window; }

    // The keyboard's stand-in for a finger on the screen: true when the space bar goes down, false when
    // it comes up. Mouse buttons and fingers reach the UI through onSdlEvent.
    Event<bool> onHoldKey;
    // Every event the pump takes from SDL, before the window handles it (the UI's pointer feed).
    Event<const SDL_Event&> onSdlEvent;
    // A function key went down: 1 for F1 up to 12 for F12 (F3 shows the frame statistics).
    Event<int> onFunctionKey;

private:
    SDL_Window* _window = nullptr;
    bool _hidden = false;
    bool _minimised = false;
    bool _unfocused = false;
};

}  // namespace platform
