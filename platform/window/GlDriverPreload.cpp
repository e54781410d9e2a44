#include "window/GlDriverPreload.h"

#include "window/VideoDriver.h"

#include <SDL.h>

namespace platform {

GlDriverPreload::GlDriverPreload() {
    if (!DisplayNamed()) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    _videoStarted = true;
    _display = VideoDriverIsDisplay();
}

GlDriverPreload::~GlDriverPreload() {
    Wait();
    if (_loaded) SDL_GL_UnloadLibrary();
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlDriverPreload::Load() {
    if (!_display || _load.joinable() || _loaded) return;
    AskForOpenGl();
    // SDL's video is started and the display open; until Wait the load touches nothing this thread
    // uses (SDL makes X11 safe for threads).
    _load = std::thread([this] { _loaded = SDL_GL_LoadLibrary(nullptr) == 0; });
}

void GlDriverPreload::Wait() {
    if (_load.joinable()) _load.join();
}

}  // namespace platform
