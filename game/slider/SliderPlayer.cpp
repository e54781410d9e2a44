/*
 * Turns input, track and jump events into one rider state and steers the movement, jump and pilot
 * components from it. A hold speeds the rider up; a release before a bump decides whether the jump
 * at its peak is a good one, and reaching the peak launches it. Landing leads back to sliding or,
 * after a strike that comes down before a bump, to death. OnCreate connects the components first,
 * because handlers such as the one for the track's end rely on them being there.
 */
#include "game/slider/SliderPlayer.h"

#include "game/slider/HashDictionary.h"
#include "game/slider/IPlayerCollidable.h"
#include "game/slider/SliderJumping.h"
#include "game/slider/SliderLastFall.h"
#include "game/slider/SliderMovement.h"
#include "game/slider/SliderPilot.h"
#include "game/slider/SliderTrackingNode.h"
#include "game/track/Catalogues.h"
#include "game/track/GameConfig.h"

#include "core/Random.h"
#include "framework/events/Messenger.h"
#include "haptics/Haptics.h"
#include "physics/Collider.h"
#include "scene/Runtime.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;
using Movement = SliderMovement::State;

void SliderPlayer::OnCreate() {
    platform::SceneObject& self = CacheSceneObject();
    _sliderJumping = self.GetComponent<SliderJumping>();
    _sliderTrackingNode = self.GetComponent<SliderTrackingNode>();
    _sliderMovement = self.GetComponent<SliderMovement>();
    _sliderPilot = self.GetComponent<SliderPilot>();
    // SliderJumping::Jump throws until it has its config, so both configs are given here, before a
    // peak can launch a jump.
    if (_sliderMovement) _sliderMovement->Construct(GameConfig::PlayerMovementConfig());
    if (_sliderJumping) {
        _sliderJumping->Construct(GameConfig::PlayerJumpConfig());
        _sliderJumping->OnLanding += Callback<bool, float>::Of(this, &SliderPlayer::SliderJumping_OnLanding);
        _sliderJumping->OnJumping += Callback<>::Of(this, &SliderPlayer::SliderJumping_OnJumping);
    }
    if (_sliderTrackingNode) {
        _sliderTrackingNode->OnEndReached += Callback<>::Of(this, &SliderPlayer::SliderTrackingNode_OnEndReached);
        _sliderTrackingNode->OnPeakReached += Callback<>::Of(this, &SliderPlayer::SliderTrackingNode_OnPeakReached);
    }
}

void SliderPlayer::OnFirstFrame() {
    _onHoldStart = Callback<>::Of(this, &SliderPlayer::GameEvent_InputHoldStart);
    _onHoldEnd = Callback<>::Of(this, &SliderPlayer::GameEvent_InputHoldEnd);
    _onReviveBegin = Callback<>::Of(this, &SliderPlayer::GameEvent_ReviveBegin);
    _onRevive = Callback<>::Of(this, &SliderPlayer::GameEvent_Revive);
    Messenger::AddListener(GameEvent::Input_HoldStart, _onHoldStart);
    Messenger::AddListener(GameEvent::Input_HoldEnd, _onHoldEnd);
    Messenger::AddListener(GameEvent::Game_ReviveBegin, _onReviveBegin);
    Messenger::AddListener(GameEvent::Game_Revive, _onRevive);
    _listening = true;
    _state = State::Sliding;
}

void SliderPlayer::OnDestroyed() {
    // An object destroyed before its first frame has registered nothing.
    if (!_listening) return;
    Messenger::RemoveListener(GameEvent::Input_HoldStart, _onHoldStart);
    Messenger::RemoveListener(GameEvent::Input_HoldEnd, _onHoldEnd);
    Messenger::RemoveListener(GameEvent::Game_ReviveBegin, _onReviveBegin);
    Messenger::RemoveListener(GameEvent::Game_Revive, _onRevive);
}

void SliderPlayer::AddPower(float power) {
    // Setbacks are added too, so their amount has to be negative to cost power: 0.3 and then -0.1
    // leaves 0.2. The sum isn't limited here.
    _power += power;
    if (_sliderMovement) _sliderMovement->SetPower(_power);
}

void SliderPlayer::FireTrigger(int hash) {
    if (_animator) _animator->SetTrigger(hash);
}

void SliderPlayer::GameEvent_InputHoldStart() {
    if (_state == State::Die || _state == State::End) return;
    // Remembered in the air as well, because the landing picks speeding or slowing by it.
    _inputHolding = true;
    if (_state == State::JumpingUp || _state == State::JumpingDown) {
        _sliderJumping->Strike(true);
        FireTrigger(HashDictionary::Strike);
    } else if (_state == State::Sliding) {
        _sliderMovement->SetState(Movement::SnapSpeeding);
    }
}

void SliderPlayer::GameEvent_InputHoldEnd() {
    if (_state == State::Die || _state == State::End) return;
    _inputHolding = false;
    if (_state == State::JumpingUp || _state == State::JumpingDown) {
        _sliderJumping->Strike(false);
        return;
    }
    if (_state != State::Sliding) return;
    // Away from a bump a release only slows the rider. Before a peak the speed state is left alone
    // and the release is judged by distance: with a range of 3, letting go 2.5 before the peak is
    // a success and 4 before it a miss.
    if (_sliderTrackingNode->NextPointType() != TrackPointType::BumpPeak) {
        _sliderMovement->SetState(Movement::SnapSlowing);
        return;
    }
    const float distance = glm::distance(_sliderTrackingNode->NextPoint().position, CacheTransform().Position());
    _jumpState = distance <= GameConfig::PlayerJumpSuccessRange() ? JumpState::JumpSuccess : JumpState::JumpMiss;
}

void SliderPlayer::SliderTrackingNode_OnPeakReached() {
    // Without a judged release before the bump the rider stays on the path and rides over the
    // peak.
    if (_jumpState == JumpState::None) return;
    FireTrigger(HashDictionary::Jumps[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(HashDictionary::Jumps.size())))]);
    _state = State::JumpingUp;
    // The movement goes to Free before Jump, so the follower no longer carries the root when the
    // flight begins.
    _sliderMovement->SetState(Movement::Free);
    const bool success = _jumpState == JumpState::JumpSuccess;
    _sliderJumping->Jump(success);
    _jumpState = JumpState::None;
    AddPower(success ? GameConfig::PlayerJumpSuccessPowerAdd() : GameConfig::PlayerJumpFailPowerMinus());
    Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, success);
}

void SliderPlayer::SliderJumping_OnJumping() {
    if (_state == State::JumpingUp && _sliderJumping->CurrentVelocity() < 0.0f) _state = State::JumpingDown;
}

void SliderPlayer::SliderJumping_OnLanding(bool strikeDown, float /*impactAngle*/) {
    FireTrigger(HashDictionary::Idle);
    _state = State::Sliding;
    _jumpState = JumpState::None;
    _sliderMovement->SetState(_inputHolding ? Movement::SnapSpeeding : Movement::SnapSlowing);
    // The next point is read right below, so the node is brought up to date with the landing place
    // first.
    _sliderTrackingNode->ForceUpdate();
    // With a bump peak next, the rider has come down in front of a bump: a strike kills, a plain
    // landing costs speed and power.
    if (_sliderTrackingNode->NextPointType() == TrackPointType::BumpPeak) {
        if (strikeDown) {
            OnDie();
        } else {
            _sliderMovement->DecreaseSpeed();
            AddPower(GameConfig::PlayerJumpFailPowerMinus());
        }
    }
    Messenger::Broadcast(GameEvent::Player_Landing);
}

void SliderPlayer::OnDie() {
    _state = State::Die;
    _sliderMovement->SetEnabled(false);
    Messenger::Broadcast(GameEvent::Game_End);
    if (platform::SceneObject* effect = EffectFactory::Die()) {
        // The blueprint's own position and angles serve as offsets from the rider: root (0, 3, 50)
        // and effect (0, 1, 0) give (0, 4, 50).
        const platform::Transform& from = effect->GetTransform();
        platform::Transform& root = CacheTransform();
        platform::Runtime::Current().Instantiate(*effect, root.Position() + from.Position(),
                                                 platform::EulerToRotation(root.EulerAngles() + from.EulerAngles()));
    }
    platform::Haptics::Heavy();
    if (_sliderPilot) _sliderPilot->Detach();
}

void SliderPlayer::GameEvent_ReviveBegin() {
    if (_sliderPilot) _sliderPilot->Retach();
}

void SliderPlayer::GameEvent_Revive() {
    _state = State::Sliding;
    _sliderMovement->SetEnabled(true);
}

void SliderPlayer::SliderTrackingNode_OnEndReached() {
    _state = State::End;
    _sliderMovement->SetEnabled(false);
    _sliderJumping->Kill();
    _sliderTrackingNode->Kill();
    float vertical = 0.0f;
    // Kill leaves the jump's state and velocity as they were, so they still tell whether the rider
    // reached the end on the slide or in the air. On the slide the launch comes from the power,
    // clamped to 0..1: with (8, 16) and power 0.25 it is 10. In the air the current vertical speed
    // carries on.
    if (_sliderJumping->GetState() == SliderJumping::State::Landed) {
        const platform::vec2& power = GameConfig::PlayerLastJumpPower();
        vertical = glm::mix(power.x, power.y, glm::clamp(_power, 0.0f, 1.0f));
    } else {
        vertical = _sliderJumping->CurrentVelocity();
    }
    if (auto* lastFall = CacheSceneObject().GetComponent<SliderLastFall>()) {
        lastFall->Fall({_sliderMovement->CurrentSpeed(), vertical});
    }
}

void SliderPlayer::OnTriggerContact(platform::Collider& other) {
    // The collider may sit on a child of the object that handles the touch, so the search climbs
    // the parents. The first collidable found takes the contact alone; nothing further up is told.
    for (platform::Transform* t = &other.GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->Owner().Components()) {
            if (auto* collidable = platform::ComponentAs<IPlayerCollidable>(component.get())) {
                collidable->OnPlayerTriggerEnter(*this);
                return;
            }
        }
    }
}

}  // namespace Rillway
