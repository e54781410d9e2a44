// Flies a rider's body through a jump: its own vertical speed under world gravity (stronger while
// striking down), held at that height above the root that the movement carries forward, until it comes
// down onto the slide. Good jumps in a row launch harder.
#pragma once

#include "game/slider/SliderConfigs.h"

#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "spline/SplineFollower.h"

#include <cstdint>
#include <optional>

namespace Rillway {

class SliderLookFoward;

class SliderJumping : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SliderJumping");

public:
    enum class State : std::int32_t { Jumping = 0, StrikeDown = 1, Landed = 2 };
    using Config = SliderJumpingConfig;

    // The height above the slide's surface at which a falling body counts as landed.
    static inline const float MinLandingDistance = 0.1f;

    void Construct(const Config& config) { _config = config; }

    // Launches from the root's height: a good jump adds IncreaseForce to the series' jump force, a missed
    // one ends the series; the launch speed runs from Force.x to Force.y with the jump force (clamped).
    // Switches on the per-frame flight and the body's look-forward.
    void Jump(bool success);
    // While in the air: strike down (extra downward acceleration) or return to plain gravity. A rider on
    // the slide has nothing to strike.
    void Strike(bool enabled);
    // Puts the body back on the root at the flight's height.
    void ForceUpdatePosition();
    // Stops the per-frame flight where it is, without a landing.
    void Kill() { SetEnabled(false); }

    float CurrentVelocity() const { return _currentVelocity; }
    bool IsJumping() const { return _state != State::Landed; }
    State GetState() const { return _state; }
    float JumpForce() const { return _jumpForce; }

    // Touch-down: whether it was striking down, and the body's pitch (degrees, in [0, 360)) at impact.
    Callback<bool, float> OnLanding;
    // Every airborne frame, the landing frame included (after OnLanding).
    Callback<> OnJumping;

    static void Describe(platform::StructFields<SliderJumping>& fields) {
        fields.Field("target", &SliderJumping::_target);
    }

protected:
    // The flight stays off until the first jump.
    void OnCreate() override;
    // Enabled by each jump, this update comes after the movement's, so the body is held above the root
    // where the movement has put it in this frame.
    void OnUpdate() override;

private:
    void Falling(platform::Transform& body, float deltaTime);
    void Landing(platform::Transform& body);

    platform::Ref<platform::SceneObject> _target;
    platform::Ref<platform::SplineFollower> _pathFollower;
    platform::Ref<SliderLookFoward> _sliderLookFoward;
    std::optional<Config> _config;
    float _currentVelocity = 0.0f;
    float _currentY = 0.0f;
    float _jumpForce = 0.0f;
    State _state = State::Landed;
};

}  // namespace Rillway
