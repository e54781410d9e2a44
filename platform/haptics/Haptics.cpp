/*
 * Sends each impulse to the installed device, or counts it when there is none, with the switch,
 * count and device in one shared state.
 */
#include "haptics/Haptics.h"

namespace platform {
namespace {
struct HapticsState {
    bool enabled = true;
    int played = 0;
    Haptics::Device device;
};
HapticsState& State() {
    static HapticsState state;
    return state;
}
}  // namespace

void Haptics::Play(HapticImpulse impulse) {
    HapticsState& state = State();
    // While switched off, an impulse is neither played nor counted.
    if (!state.enabled) return;
    if (state.device) {
        state.device(impulse);
    } else {
        ++state.played;
    }
}

bool Haptics::Enabled() { return State().enabled; }
void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }
void Haptics::SetDevice(Device device) { State().device = std::move(device); }
int Haptics::PlayedCount() { return State().played; }

}  // namespace platform
