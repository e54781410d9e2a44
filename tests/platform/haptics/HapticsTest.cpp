// Haptic impulses go to the installed device only while the on-flag is set; without a device of
// its own the local one counts them; SDL's rumble takes over only where a device can rumble.
#include "haptics/Haptics.h"
#include "haptics/SdlRumble.h"

#include "support/RecordingHaptics.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::HapticImpulse;
using platform::Haptics;

TEST(HapticsTest, TheOnFlagGatesEveryImpulse) {
    testing_support::RecordingHaptics device;
    Haptics::Light();
    Haptics::Heavy();
    Haptics::SetEnabled(false);
    Haptics::Heavy();
    Haptics::SetEnabled(true);
    Haptics::Light();
    EXPECT_EQ(device.Impulses(), (std::vector<HapticImpulse>{HapticImpulse::Light, HapticImpulse::Heavy, HapticImpulse::Light}));
}

TEST(HapticsTest, WithoutADeviceTheLocalOneCounts) {
    Haptics::SetDevice({});
    Haptics::SetEnabled(true);
    const int before = Haptics::PlayedCount();
    Haptics::Heavy();
    Haptics::Light();
    Haptics::SetEnabled(false);
    Haptics::Light();
    Haptics::SetEnabled(true);
    EXPECT_EQ(Haptics::PlayedCount(), before + 2);
}

TEST(HapticsTest, SdlRumbleLeavesTheLocalDeviceWhereNothingCanRumble) {
    setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 1);
    Haptics::SetDevice({});
    platform::SdlRumble rumble;
    if (rumble.HasDevice()) GTEST_SKIP() << "this machine has a device that rumbles";
    const int before = Haptics::PlayedCount();
    Haptics::Heavy();
    EXPECT_EQ(Haptics::PlayedCount(), before + 1);
}

}  // namespace
