/*
 * Runs a controller's states on the owner's clip bindings. Triggers, Play, enabling and the end of
 * a clip all change state through Enter, which resets the clocks and drops the bindings; the next
 * Sample binds the new clip and shows it.
 */
#include "anim/Animator.h"

#include "anim/AnimationClip.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

namespace platform {

void Animator::SetController(Ref<AnimatorController> controller) {
    _controller = std::move(controller);
    // The index and bindings belong to the old controller. An inactive animator stays without a
    // state until OnEnabled enters the default one.
    _state = -1;
    _bindings.Clear();
    if (IsActiveAndEnabled() && _controller) Enter(_controller->DefaultStateIndex());
}

void Animator::SetTrigger(std::string_view name) {
    _firedTriggers.emplace_back(name);
    _firedHashes.push_back(StringToHash(name));
    Fire(_firedHashes.back());
}

void Animator::SetTrigger(int hash) {
    // The empty name keeps both lists the same length, so equal indices mean the same trigger.
    _firedTriggers.emplace_back();
    _firedHashes.push_back(hash);
    Fire(hash);
}

void Animator::Fire(int hash) {
    const AnimatorController* controller = _controller.Get();
    if (!controller) return;
    // The transition is taken at once, so a second trigger in the same frame starts from the state
    // the first one entered.
    const int to = controller->TransitionTarget(hash, _state);
    if (to >= 0) Enter(to);
}

bool Animator::Play(std::string_view stateName) {
    const AnimatorController* controller = _controller.Get();
    const int index = controller ? controller->StateIndex(stateName) : -1;
    if (index < 0) return false;
    Enter(index);
    return true;
}

// Accepts -1 as well: Current then returns null and Sample does nothing.
void Animator::Enter(int state) {
    _state = state;
    const AnimatorState* entered = Current();
    const AnimationClip* clip = entered ? entered->clip.Get() : nullptr;
    // Backwards playback starts at the end: a 2 s clip at speed -1 runs from 2 down to 0.
    _stateTime = clip && entered->speed < 0.0f ? clip->Length() : 0.0f;
    _blendTime = 0.0f;
    _fresh = true;
    _finished = false;
    // Targets are found at the next sample, when the animator surely has its object.
    _bindings.Clear();
}

// The pointer leads into the controller's own list, so it must not be kept across a change of its
// states.
const AnimatorState* Animator::Current() const {
    const AnimatorController* controller = _controller.Get();
    if (!controller || _state < 0 || _state >= static_cast<int>(controller->States().size())) return nullptr;
    return &controller->States()[static_cast<std::size_t>(_state)];
}

std::string_view Animator::CurrentStateName() const {
    const AnimatorState* state = Current();
    return state ? std::string_view(state->name) : std::string_view();
}

void Animator::OnEnabled() {
    Runtime::Current().Extension<AnimationSystem>().Add(*this);
    // Like a freshly loaded animator, one that is switched on again starts over in its default state.
    if (const AnimatorController* controller = _controller.Get()) Enter(controller->DefaultStateIndex());
}

void Animator::OnDisabled() {
    Runtime::Current().Extension<AnimationSystem>().Remove(*this);
}

void Animator::Sample(float scaledDelta, float unscaledDelta) {
    const AnimatorState* state = Current();
    if (!state || _finished) return;
    const AnimationClip* clip = state->clip.Get();
    if (!clip) return;
    if (!_bindings.IsBoundTo(clip)) _bindings.Bind(*clip, Owner());
    const float delta = _unscaledTime ? unscaledDelta : scaledDelta;
    if (_fresh) {
        _fresh = false;
    } else {
        _stateTime += delta * state->speed;
        // Not scaled by speed, so a blend of 0.5 s takes 0.5 s even at double speed.
        _blendTime += delta;
    }
    const ClipTime at = WrapClipTime(_stateTime, clip->Length(),
                                     state->loop ? WrapMode::Loop : WrapMode::Once, state->speed < 0.0f);
    // At 0.1 s into a blend of 0.4 s the weight is 0.25; without a blend it is full from the first
    // frame.
    _bindings.Apply(at.time, state->blendIn > 0.0f ? _blendTime / state->blendIn : 1.0f);
    if (!at.ended) return;
    // A name that matches no state gives -1, just like an empty one, and the state then holds its
    // end.
    const int next = state->next.empty() ? -1 : _controller->StateIndex(state->next);
    if (next >= 0) {
        Enter(next);
    } else {
        // The last frame is written until the blend into it is complete, then left alone.
        _finished = _blendTime >= state->blendIn;
    }
}

}  // namespace platform
