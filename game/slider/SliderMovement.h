// The riding speed of a rider on the slide: speeding up while held, slowing down when released, steady,
// or carried straight ahead in free flight while airborne. It drives the path follower of its object.
#pragma once

#include "game/slider/SliderConfigs.h"

#include "framework/singletons/CachedBehaviour.h"

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "render/ParticleSystem.h"
#include "spline/SplineFollower.h"

#include <cstdint>
#include <optional>

namespace Rillway {

class SliderMovement : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SliderMovement");

public:
    // The three snap states ride on the path; Free is airborne.
    enum class State : std::int32_t { SnapSpeeding = 0, SnapSlowing = 1, Snap = 2, Free = 3 };
    using Config = SliderMovementConfig;

    void Construct(const Config& config) { _config = config; }

    // Leaving Free puts the follower back on the path under the rider (by depth); entering a snap state
    // stops the wind and lets the follower carry the rider; entering Free adds the take-off speed
    // (unclamped), starts the wind when that reaches the wind threshold, and holds the follower.
    void SetState(State state);
    State GetState() const { return _state; }

    // Drops the speed by the config's Decrease at once; the next snap update clamps it again.
    void DecreaseSpeed();

    // Raises the top speed by PowerSpeed per unit of power.
    void SetPower(float power) { _power = power; }
    float Power() const { return _power; }

    // Switches the per-frame update and the follower's follow switch together (the rider stops or goes).
    void SetEnabled(bool enabled);

    float CurrentSpeed() const { return _currentSpeed; }
    platform::SplineFollower* PathFollower() const { return _pathFollower.Get(); }

    static void Describe(platform::StructFields<SliderMovement>& fields) {
        fields.Field("fxWind", &SliderMovement::_fxWind);
    }

protected:
    void OnCreate() override;
    // The speed set here is the one the follower travels at in the next frame's update (the follower
    // comes first in the rider's update order, as it is enabled first). In Free the root is moved here
    // and read by the tracking node after every update (see SliderTrackingNode) and by the jump, which is
    // enabled at each take-off and so always updates after this.
    void OnUpdate() override;

private:
    // The speed from which a take-off starts the wind: the top speed at a power of 0.2.
    float WindThreshold() const;

    platform::Ref<platform::ParticleSystem> _fxWind;
    std::optional<Config> _config;
    float _currentSpeed = 0.0f;
    State _state = State::SnapSlowing;
    platform::Ref<platform::SplineFollower> _pathFollower;
    float _power = 0.0f;
};

}  // namespace Rillway
