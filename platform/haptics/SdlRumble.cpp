/*
 * Finds something that can rumble and installs itself as the haptics device for as long as it
 * holds it. Start-up and each plug event run the same search, which first lets go of the current
 * device and then tries controllers before plain haptic devices. An impulse then comes back
 * through the installed callback and goes to whichever handle is open.
 */
#include "haptics/SdlRumble.h"

#include "core/Log.h"

#include <SDL.h>

namespace platform {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

struct Strength {
    Uint16 low;
    Uint16 high;
    float haptic;
    Uint32 milliseconds;
};
Strength StrengthOf(HapticImpulse impulse) {
    return impulse == HapticImpulse::Heavy ? Strength{0xC000, 0xFFFF, 0.9f, 120} : Strength{0x3000, 0x6000, 0.35f, 40};
}
}  // namespace

SdlRumble::SdlRumble() {
    // SDL counts the users of each subsystem, so the destructor quits only what was successfully
    // started here.
    _initialised = SDL_InitSubSystem(kSubsystems) == 0;
    if (!_initialised) {
        Log::Info("haptics", "no controllers or haptic devices: {}", SDL_GetError());
        return;
    }
    Open();
}

SdlRumble::~SdlRumble() {
    CloseDevice();
    if (_initialised) SDL_QuitSubSystem(kSubsystems);
}

void SdlRumble::CloseDevice() {
    // The installed callback holds a pointer to this object, so it is taken out before the handles
    // close and before the object dies.
    if (_controller || _haptic) Haptics::SetDevice({});
    if (_controller) SDL_GameControllerClose(_controller);
    if (_haptic) SDL_HapticClose(_haptic);
    _controller = nullptr;
    _haptic = nullptr;
}

void SdlRumble::Open() {
    CloseDevice();
    if (!_initialised) return;
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) {
            _controller = controller;
        } else if (controller) {
            // A controller without rumble is closed at once, since only the handle kept in the
            // member is closed later.
            SDL_GameControllerClose(controller);
        }
    }
    for (int i = 0; i < SDL_NumHaptics() && !_controller && !_haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // Support alone is not enough: SDL needs the rumble effect initialised before it can be
        // played.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            _haptic = haptic;
        } else if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    if (!HasDevice()) return;
    Log::Info("haptics", "rumble on {}",
              _controller ? SDL_GameControllerName(_controller) : SDL_HapticName(SDL_HapticIndex(_haptic)));
    Haptics::SetDevice([this](HapticImpulse impulse) { Play(impulse); });
}

void SdlRumble::Play(HapticImpulse impulse) {
    const Strength strength = StrengthOf(impulse);
    if (_controller) {
        SDL_GameControllerRumble(_controller, strength.low, strength.high, strength.milliseconds);
    } else if (_haptic) {
        SDL_HapticRumblePlay(_haptic, strength.haptic, strength.milliseconds);
    }
}

void SdlRumble::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        // One plug-in can raise both a joystick and a controller event; the second search just
        // starts over from a closed state.
        Open();
        break;
    default:
        break;
    }
}

}  // namespace platform
