// Reading an animator's clips: the length in seconds of a clip by its name, looked up in the
// animator's controller.
#pragma once

#include "anim/Animator.h"
#include "core/TypeName.h"

#include <string_view>

namespace Halcor {

struct AnimatorExtensions {
    RW_TYPE_NAME("Halcor.AnimatorExtensions");

    // The length in seconds of the first clip of the animator's controller named `clipName` (its
    // listed clips, then its states' clips); 0 when there is none, or no controller.
    static float GetLength(const platform::Animator& animator, std::string_view clipName);
};

}  // namespace Halcor
