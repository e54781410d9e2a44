// The SDL side of the UI's input: window events turned into pointer events in screen pixels.
#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include <SDL.h>

namespace platform {

namespace {

// Window coordinates (points, y down) to screen pixels (y up).
vec2 FromWindow(Uint32 windowId, int x, int y) {
    // The scale is screen pixels per window point. With a 1600x1200 screen and an 800x600 window
    // it is 2, so the point (100, 50) becomes (200, 1100), y being counted from the bottom.
    const vec2 screen = Screen::Size();
    vec2 scale{1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // An unknown window or an empty size keeps the scale at 1, which also avoids a division by
        // zero.
        if (width > 0 && height > 0) scale = screen / vec2(static_cast<float>(width), static_cast<float>(height));
    }
    return {static_cast<float>(x) * scale.x, screen.y - static_cast<float>(y) * scale.y};
}

}  // namespace

void UiSystem::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers too; the mouse copy SDL makes of them is left out.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            InjectPointer(kMousePointerId, FromWindow(event.button.windowID, event.button.x, event.button.y),
                          event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            InjectPointer(kMousePointerId, FromWindow(event.motion.windowID, event.motion.x, event.motion.y),
                          PointerAction::Move);
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its amounts with the opposite sign, so they are negated to
            // give each direction one meaning.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const vec2 notches{event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            // Precise amounts may be fractions of a notch; an event that moves neither axis is
            // dropped.
            if (notches != vec2(0.0f)) InjectScroll(notches);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const vec2 screen = Screen::Size();
            // SDL gives finger positions as shares of the window with y down, so no window size is
            // needed: (0.25, 0.25) on a 1000x2000 screen is (250, 1500).
            const vec2 position{event.tfinger.x * screen.x, (1.0f - event.tfinger.y) * screen.y};
            const bool up = event.type == SDL_FINGERUP;
            // The slot is asked for before the event is injected, so that a lifted finger's Up
            // still carries a pointer id; `up` tells FingerSlot that the finger is leaving.
            const int slot = FingerSlot(static_cast<long long>(event.tfinger.fingerId), up);
            InjectPointer(slot, position,
                          up ? PointerAction::Up : (event.type == SDL_FINGERDOWN ? PointerAction::Down : PointerAction::Move));
            return;
        }
        case SDL_KEYDOWN:
            // A held key repeats its down event; without this one long press would go back several
            // times.
            if (event.key.repeat) return;
            // Escape on a keyboard and the back key of a phone mean the same. The back key is
            // matched by scancode or by key symbol, whichever reports it.
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                event.key.keysym.sym == SDLK_AC_BACK) {
                InjectBack();
            }
            return;
        case SDL_WINDOWEVENT:
            // Sent for resizes by the user and by the program alike. The size is read in pixels,
            // not window points, because FromWindow and the finger branch scale to Screen's
            // pixels.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                    int width = 0;
                    int height = 0;
                    SDL_GetWindowSizeInPixels(window, &width, &height);
                    if (width > 0 && height > 0) Screen::SetSize(width, height);
                }
            } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // The mouse left the window: it is over nothing.
                InjectPointer(kMousePointerId, vec2(-1.0e6f), PointerAction::Move);
            }
            return;
        default: return;
    }
}

}  // namespace platform
