// What SDL's video may run on: a display, or a video driver asked for by name.
#pragma once

namespace platform {

// Whether there is a display to start SDL's video on (DISPLAY or WAYLAND_DISPLAY), or a driver named by
// SDL_VIDEODRIVER. Without either, SDL is not even started: its backends would only complain on their
// own (Wayland about XDG_RUNTIME_DIR) before falling back to a driver that shows nothing.
bool DisplayNamed();

// Whether the driver SDL's video started on is a display. SDL falls back to its offscreen driver when
// it finds no display; that only counts when it was asked for by name (SDL_VIDEODRIVER=offscreen, for
// screenshots).
bool VideoDriverIsDisplay();

// Asks SDL for what the renderer draws with, before the driver loads and the window opens.
void AskForOpenGl();

}  // namespace platform
