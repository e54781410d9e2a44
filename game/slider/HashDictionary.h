// The animator triggers of the riders and the combo notice, by the animator's hash of their names.
#pragma once

#include "anim/Animator.h"

#include <array>

namespace Rillway {

struct HashDictionary {
    static inline const int Miss = platform::Animator::StringToHash("Miss");
    static inline const int Success = platform::Animator::StringToHash("Success");
    static inline const int Win = platform::Animator::StringToHash("Win");
    static inline const int Fall = platform::Animator::StringToHash("Fall");
    static inline const int Idle = platform::Animator::StringToHash("Idle");
    // The rider's dive pose while striking down in the air.
    static inline const int Strike = platform::Animator::StringToHash("Strike");
    static inline const std::array<int, 4> Jumps = {
        platform::Animator::StringToHash("Jump1"), platform::Animator::StringToHash("Jump2"),
        platform::Animator::StringToHash("Jump3"), platform::Animator::StringToHash("Jump4")};
};

}  // namespace Rillway
