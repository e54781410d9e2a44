// A haptics device for tests: records every impulse the game plays while it is installed.
#pragma once

#include "haptics/Haptics.h"

#include <vector>

namespace testing_support {

class RecordingHaptics {
public:
    RecordingHaptics() {
        platform::Haptics::SetEnabled(true);
        platform::Haptics::SetDevice([this](platform::HapticImpulse impulse) { _impulses.push_back(impulse); });
    }
    ~RecordingHaptics() { platform::Haptics::SetDevice({}); }
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    const std::vector<platform::HapticImpulse>& Impulses() const { return _impulses; }

private:
    std::vector<platform::HapticImpulse> _impulses;
};

}  // namespace testing_support
