#include "framework/util/AnimatorExtensions.h"

namespace Halcor {

float AnimatorExtensions::GetLength(const platform::Animator& animator, std::string_view clipName) {
    const platform::AnimatorController* controller = animator.Controller().Get();
    if (!controller) return 0.0f;
    for (const auto& clip : controller->Clips()) {
        if (clip.name == clipName) return clip.length;
    }
    return 0.0f;
}

}  // namespace Halcor
