// Plays the states of an animator controller on its object: it starts in the default state, fired
// triggers take the controller's transitions, and a state played once may hand over to the next one
// when its clip ends. The fired triggers are also kept in order for whoever reads them (and for tests).
#pragma once

#include "anim/AnimationSystem.h"
#include "anim/AnimatorController.h"
#include "anim/ClipBindings.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component, public AnimationSampler {
    RW_TYPE_NAME("platform.Animator");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const Ref<AnimatorController>& Controller() const { return _controller; }
    void SetController(Ref<AnimatorController> controller);

    // The animator's hash of a trigger or state name (FNV-1a, 32 bits).
    static int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
        return static_cast<int>(hash);
    }

    // Takes the controller's transition for the trigger from the current state, if there is one; a
    // trigger that leads nowhere is only recorded.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    // Triggers by name (empty for triggers fired by hash) and by hash, in the order fired.
    const std::vector<std::string>& FiredTriggers() const { return _firedTriggers; }
    const std::vector<int>& FiredHashes() const { return _firedHashes; }
    void ClearFiredTriggers() {
        _firedTriggers.clear();
        _firedHashes.clear();
    }

    // Enters a state by name at its start; false when the controller has no such state.
    bool Play(std::string_view stateName);
    // The current state's name; empty when there is none.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view stateName) const {
        return !stateName.empty() && CurrentStateName() == stateName;
    }
    // Seconds since the current state began, times its speed.
    float StateTime() const { return _stateTime; }

    // On unscaled time: real frame time, ignoring the global time scale.
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    void Sample(float scaledDelta, float unscaledDelta) override;

    static void Describe(StructFields<Animator>& fields) {
        fields.Field("controller", &Animator::_controller).Field("unscaledTime", &Animator::_unscaledTime);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Fire(int hash);
    void Enter(int state);
    const AnimatorState* Current() const;

    Ref<AnimatorController> _controller;
    bool _unscaledTime = false;

    std::vector<std::string> _firedTriggers;
    std::vector<int> _firedHashes;

    int _state = -1;
    float _stateTime = 0.0f;
    float _blendTime = 0.0f;  // frame time since the state began, for its blend-in
    bool _fresh = false;      // entered since the last sample: sample at its start first
    bool _finished = false;   // a state played once reached its end and holds its last frame
    ClipBindings _bindings;
};

}  // namespace platform
