// Rumble through SDL: the first game controller that can rumble, else the first haptic device that
// can play a rumble. While it has one, it is the haptics device; without, the local counting device
// stays in place. Controllers plugged in or out while the game runs are picked up from SDL's events.
#pragma once

#include "haptics/Haptics.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Haptic;

namespace platform {

class SdlRumble {
public:
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    bool HasDevice() const { return _controller || _haptic; }
    void Play(HapticImpulse impulse);
    // Looks for a device again when one is added or removed.
    void HandleSdlEvent(const SDL_Event& event);

private:
    void Open();
    void CloseDevice();

    _SDL_GameController* _controller = nullptr;
    _SDL_Haptic* _haptic = nullptr;
    bool _initialised = false;
};

}  // namespace platform
