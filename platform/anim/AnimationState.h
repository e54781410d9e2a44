// The playback of one clip of a legacy animation player: where it stands, how fast it goes and
// whether it plays. Setting `enabled` plays or pauses it; `time` may be set to jump.
#pragma once

#include "anim/AnimationClip.h"
#include "scene/Object.h"

#include <string>

namespace platform {

struct AnimationState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;    // playback speed; negative plays backwards
    float time = 0.0f;     // seconds since the start, before wrapping
    float length = 0.0f;   // the clip's length in seconds
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Once;
};

}  // namespace platform
