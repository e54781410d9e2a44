// The player's rider and its rules: holding and releasing become speeding up, slowing down, arming a
// jump and striking down; peaks fire the armed jump; landings are judged; power grows with good
// jumps; a strike-down onto a rising bump kills; revive; and the hand-over to the last jump.
#pragma once

#include "anim/Animator.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"

#include <cstdint>

namespace platform {
class Collider;
}

namespace Rillway {

class SliderJumping;
class SliderMovement;
class SliderPilot;
class SliderTrackingNode;

class SliderPlayer : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SliderPlayer");

public:
    enum class State : std::int32_t { JumpingUp = 0, JumpingDown = 1, Sliding = 2, Die = 3, End = 4 };
    enum class JumpState : std::int32_t { None = 0, JumpMiss = 1, JumpSuccess = 2 };

    bool IsDead() const { return _state == State::Die; }
    State GetState() const { return _state; }
    JumpState GetJumpState() const { return _jumpState; }
    float Power() const { return _power; }
    bool InputHolding() const { return _inputHolding; }
    void AddPower(float power);

    static void Describe(platform::StructFields<SliderPlayer>& fields) {
        fields.Field("animator", &SliderPlayer::_animator);
    }

    // Handlers, public so that the input and the flow can be driven in tests as the bus drives them.
    void GameEvent_InputHoldStart();
    void GameEvent_InputHoldEnd();
    void GameEvent_ReviveBegin();
    void GameEvent_Revive();
    void SliderJumping_OnJumping();
    void SliderJumping_OnLanding(bool strikeDown, float impactAngle);
    void SliderTrackingNode_OnPeakReached();
    void SliderTrackingNode_OnEndReached();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnTriggerContact(platform::Collider& other) override;

private:
    void OnDie();
    void FireTrigger(int hash);

    platform::Ref<platform::Animator> _animator;
    platform::Ref<SliderJumping> _sliderJumping;
    platform::Ref<SliderTrackingNode> _sliderTrackingNode;
    platform::Ref<SliderMovement> _sliderMovement;
    platform::Ref<SliderPilot> _sliderPilot;
    State _state = State::Sliding;
    JumpState _jumpState = JumpState::None;
    bool _inputHolding = false;
    float _power = 0.0f;

    Callback<> _onHoldStart;
    Callback<> _onHoldEnd;
    Callback<> _onReviveBegin;
    Callback<> _onRevive;
    bool _listening = false;
};

}  // namespace Rillway
