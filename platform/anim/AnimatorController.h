// What an animator plays: states (a clip, looping or once, at a speed, blended into over a moment),
// the state it starts in, and transitions taken when a trigger is fired, from any state or from a
// named one. A state played once may name the state that follows when its clip ends. A data asset,
// shared by every animator that names it; it may also list bare clip names with lengths for code
// that only reads lengths.
#pragma once

#include "anim/AnimationClip.h"
#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnimationClipInfo {
    std::string name;
    float length = 0.0f;  // seconds

    static void Describe(StructFields<AnimationClipInfo>& fields) {
        fields.Field("name", &AnimationClipInfo::name).Field("length", &AnimationClipInfo::length);
    }
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    bool loop = false;  // starts over at the end; otherwise plays once and holds the last frame
    float speed = 1.0f;
    std::string next;      // for a state played once: the state that follows when the clip ends, or empty
    float blendIn = 0.0f;  // seconds over which the pose moves from where it was into this state's clip

    static void Describe(StructFields<AnimatorState>& fields) {
        fields.Field("name", &AnimatorState::name)
            .Field("clip", &AnimatorState::clip)
            .Field("loop", &AnimatorState::loop)
            .Field("speed", &AnimatorState::speed)
            .Field("next", &AnimatorState::next)
            .Field("blendIn", &AnimatorState::blendIn);
    }
};

struct AnimatorTransition {
    std::string trigger;  // the trigger's name
    std::string from;     // the state it leaves; empty: any state
    std::string to;

    static void Describe(StructFields<AnimatorTransition>& fields) {
        fields.Field("trigger", &AnimatorTransition::trigger)
            .Field("from", &AnimatorTransition::from)
            .Field("to", &AnimatorTransition::to);
    }
};

class AnimatorController : public DataAsset {
    RW_TYPE_NAME("platform.AnimatorController");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // In their declared order; names need not be unique.
    const std::vector<AnimationClipInfo>& Clips() const { return _clips; }
    void SetClips(std::vector<AnimationClipInfo> clips) { _clips = std::move(clips); }

    const std::vector<AnimatorState>& States() const { return _states; }
    void SetStates(std::vector<AnimatorState> states) { _states = std::move(states); }
    // Empty: the first state.
    const std::string& DefaultState() const { return _defaultState; }
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    void SetTransitions(std::vector<AnimatorTransition> transitions) {
        _transitions = std::move(transitions);
    }

    // The index of the state of that name, or -1.
    int StateIndex(std::string_view name) const;
    int DefaultStateIndex() const;
    // The state the first transition of the trigger (by its hash) out of state `from` (or out of
    // any state) leads to, or -1 when the trigger leads nowhere from there.
    int TransitionTarget(int triggerHash, int from) const;
    // The length of the first clip of that name: the listed ones first, then the states' clips.
    float ClipLength(std::string_view clipName) const;

    // Warns about state names that name no state.
    void OnEnabled() override;

    static void Describe(StructFields<AnimatorController>& fields) {
        fields.Field("clips", &AnimatorController::_clips)
            .Field("states", &AnimatorController::_states)
            .Field("defaultState", &AnimatorController::_defaultState)
            .Field("transitions", &AnimatorController::_transitions);
    }

private:
    std::vector<AnimationClipInfo> _clips;
    std::vector<AnimatorState> _states;
    std::string _defaultState;
    std::vector<AnimatorTransition> _transitions;
};

}  // namespace platform
