/*
 * Maps a running playback time to a time inside a clip, and works out a clip's length from its
 * curves when none is set.
 */
#include "anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// The remainder in [0, period).
float Repeat(float time, float period) {
    float r = std::fmod(time, period);
    if (r < 0.0f) r += period;
    return r;
}
}  // namespace

ClipTime WrapClipTime(float time, float length, WrapMode mode, bool backwards) {
    // Written as a negation so that a NaN length also ends here, before it reaches fmod or clamp.
    if (!(length > 0.0f)) return {0.0f, mode == WrapMode::Once};
    switch (mode) {
        case WrapMode::Once:
            if (!backwards && time >= length) return {length, true};
            if (backwards && time <= 0.0f) return {0.0f, true};
            return {std::clamp(time, 0.0f, length), false};
        case WrapMode::Loop:
            return {Repeat(time, length), false};
        case WrapMode::PingPong: {
            // One period is there and back: with length 2, time 3 gives phase 3 and so 4 - 3 = 1.
            const float phase = Repeat(time, 2.0f * length);
            return {phase <= length ? phase : 2.0f * length - phase, false};
        }
        case WrapMode::ClampForever:
            return {std::clamp(time, 0.0f, length), false};
    }
    return {0.0f, false};
}

void AnimationClip::OnEnabled() {
    if (_length > 0.0f) return;
    for (const auto& curve : _curves) _length = std::max(_length, curve.EndTime());
}

}  // namespace platform
