/*
 * Opens SDL's video and an OpenGL window on it, then turns SDL's event queue into signals and a
 * pause state. The constructor either ends with an open window or throws with its hold on SDL's
 * video given back. PumpEvents raises the public events while it drains the queue, and keeps the
 * hidden, minimised and unfocused flags from one call to the next.
 */
#include "window/Window.h"

#include "scene/Runtime.h"

#include "window/VideoDriver.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace platform {

Window::Window(const std::string& title, int width, int height) {
    if (!DisplayNamed()) throw std::runtime_error("no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    // SDL names its current driver only once video has started, so this test has to follow
    // SDL_InitSubSystem. A constructor that throws runs no destructor, hence the SDL_QuitSubSystem
    // by hand on the failing paths from here on.
    if (!VideoDriverIsDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    }
    // OpenGL attributes must be set before the window is created to count for it.
    AskForOpenGl();
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!_window) {
        // Copied first, as shutting SDL's video down can change the error text.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("could not open a window (" + reason + ")");
    }
}

Window::~Window() {
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents(Runtime& runtime) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        onSdlEvent.Raise(event);
        if (event.type == SDL_QUIT) runtime.RequestQuit();
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym >= SDLK_F1 &&
            event.key.keysym.sym <= SDLK_F12) {
            // SDLK_F1 to SDLK_F12 are consecutive, so F3 gives 2 + 1 = 3.
            onFunctionKey.Raise(static_cast<int>(event.key.keysym.sym - SDLK_F1) + 1);
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE && !event.key.repeat) onHoldKey.Raise(true);
        if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_SPACE) onHoldKey.Raise(false);
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_HIDDEN: _hidden = true; break;
            case SDL_WINDOWEVENT_SHOWN: _hidden = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: _unfocused = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: _unfocused = false; break;
            default: break;
        }
    }
    // The flags are independent: a window both minimised and out of focus stays paused after a
    // restore until focus returns too.
    runtime.SetApplicationPaused(_hidden || _minimised || _unfocused);
}

void Window::Present() {
    if (SDL_GL_GetCurrentContext()) SDL_GL_SwapWindow(_window);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

}  // namespace platform
