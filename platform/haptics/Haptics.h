// Haptic impulses, light and heavy, behind one global switch. The desktop build has no motor: the
// local device counts the impulses it would have played; tests install a recording device.
#pragma once

#include <functional>

namespace platform {

enum class HapticImpulse { Light, Heavy };

class Haptics {
public:
    using Device = std::function<void(HapticImpulse)>;

    static void Light() { Play(HapticImpulse::Light); }
    static void Heavy() { Play(HapticImpulse::Heavy); }
    // Plays an impulse unless haptics are switched off.
    static void Play(HapticImpulse impulse);

    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Replaces the device that plays impulses; an empty device restores the local one.
    static void SetDevice(Device device);
    // Impulses the local device has played.
    static int PlayedCount();
};

}  // namespace platform
