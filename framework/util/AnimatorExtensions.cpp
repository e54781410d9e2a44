/*
 * Passes the lookup to the animator's controller and gives 0 when no controller is set.
 */
#include "framework/util/AnimatorExtensions.h"

namespace Halcor {

float AnimatorExtensions::GetLength(const platform::Animator& animator, std::string_view clipName) {
    const platform::AnimatorController* controller = animator.Controller().Get();
    return controller ? controller->ClipLength(clipName) : 0.0f;
}

}  // namespace Halcor
