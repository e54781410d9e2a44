/*
 * Answers an animator's lookups by searching the lists in declared order, where the first match
 * wins. OnEnabled only logs names that match no state; they stay in place and come back as -1 from
 * the lookups.
 */
#include "anim/AnimatorController.h"

#include "anim/Animator.h"
#include "core/Log.h"

namespace platform {

int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (_states.empty()) return -1;
    // A default name that matches nothing gives -1 and does not fall back to the first state.
    return _defaultState.empty() ? 0 : StateIndex(_defaultState);
}

int AnimatorController::TransitionTarget(int triggerHash, int from) const {
    // Without a valid current state only transitions from any state can match.
    const std::string* fromName = from >= 0 && from < static_cast<int>(_states.size())
                                      ? &_states[static_cast<std::size_t>(from)].name
                                      : nullptr;
    for (const auto& transition : _transitions) {
        if (Animator::StringToHash(transition.trigger) != triggerHash) continue;
        if (!transition.from.empty() && (!fromName || transition.from != *fromName)) continue;
        const int to = StateIndex(transition.to);
        // A transition with an unknown target is passed over and the search goes on. An any-state
        // transition listed earlier wins over a later one naming the current state.
        if (to >= 0) return to;
    }
    return -1;
}

float AnimatorController::ClipLength(std::string_view clipName) const {
    for (const auto& clip : _clips) {
        if (clip.name == clipName) return clip.length;
    }
    for (const auto& state : _states) {
        if (const AnimationClip* clip = state.clip.Get(); clip && clip->Name() == clipName)
            return clip->Length();
    }
    return 0.0f;
}

void AnimatorController::OnEnabled() {
    auto check = [this](const std::string& name, const char* what) {
        // Empty names have a meaning of their own, such as any state for a source, so they pass;
        // an empty target is reported separately below.
        if (!name.empty() && StateIndex(name) < 0) {
            Log::Warning("anim", "animator controller: {} \"{}\" names no state", what, name);
        }
    };
    check(_defaultState, "the default state");
    for (const auto& state : _states) check(state.next, "the next state");
    for (const auto& transition : _transitions) {
        check(transition.from, "a transition's source");
        if (transition.to.empty()) {
            Log::Warning("anim", "animator controller: the transition of \"{}\" leads nowhere",
                         transition.trigger);
        }
        check(transition.to, "a transition's target");
    }
}

}  // namespace platform
