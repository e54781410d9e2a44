// The riding and jumping tuning of one kind of rider, as the game's configuration holds it.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/Math3d.h"

#include <utility>

namespace Rillway {

// The fastest a rider may be tuned to go, in units per second, and the strongest vertical speed or
// acceleration of a jump: far beyond anything playable, and small enough that nothing overflows.
inline constexpr float kFastestTunedSpeed = 1000.0f;
inline constexpr float kStrongestTunedForce = 1000.0f;

// The speeds of a rider on the slide.
struct SliderMovementConfig {
    platform::vec2 _speed{0.0f};  // x: the lowest speed; y: the highest speed at zero power
    float _powerSpeed = 0.0f;     // extra top speed per unit of power
    float _acceleration = 0.0f;   // speed gained per second while speeding up
    float _fraction = 0.0f;       // speed lost per second while slowing down
    float _decrease = 0.0f;       // speed lost at once by one speed drop
    float _increase = 0.0f;       // speed gained at once on leaving the slide

    const platform::vec2& Speed() const { return _speed; }
    float PowerSpeed() const { return _powerSpeed; }
    float Acceleration() const { return _acceleration; }
    float Fraction() const { return _fraction; }
    float Decrease() const { return _decrease; }
    float Increase() const { return _increase; }

    static void Describe(platform::StructFields<SliderMovementConfig>& fields) {
        fields.Field("speed", &SliderMovementConfig::_speed)
            .Field("powerSpeed", &SliderMovementConfig::_powerSpeed)
            .Field("acceleration", &SliderMovementConfig::_acceleration)
            .Field("fraction", &SliderMovementConfig::_fraction)
            .Field("decrease", &SliderMovementConfig::_decrease)
            .Field("increase", &SliderMovementConfig::_increase);
    }
    // A rider that moves forward: speeds above 0 and ordered, the changes of speed not negative.
    void CheckFields(platform::FieldChecks& checks) const {
        checks.Positive("speed[0]", _speed.x);
        checks.Ordered("speed", _speed);
        checks.AtMost("speed[1]", _speed.y, kFastestTunedSpeed);
        checks.NotNegative("powerSpeed", _powerSpeed);
        checks.AtMost("powerSpeed", _powerSpeed, kFastestTunedSpeed);
        for (auto [field, value] : {std::pair{"acceleration", _acceleration}, std::pair{"fraction", _fraction},
                                    std::pair{"decrease", _decrease}, std::pair{"increase", _increase}}) {
            checks.NotNegative(field, value);
            checks.AtMost(field, value, kStrongestTunedForce);
        }
    }
};

// The forces of a rider's jumps.
struct SliderJumpingConfig {
    platform::vec2 _force{0.0f};  // launch vertical speed at jump force 0 (x) and 1 (y)
    float _strikeForce = 0.0f;    // extra vertical acceleration while striking down (negative: down)
    float _maxSpeed = 0.0f;       // limit of the vertical speed's magnitude
    float _increaseForce = 0.0f;  // jump force gained by each good jump in a row

    const platform::vec2& Force() const { return _force; }
    float StrikeForce() const { return _strikeForce; }
    float MaxSpeed() const { return _maxSpeed; }
    float IncreaseForce() const { return _increaseForce; }

    static void Describe(platform::StructFields<SliderJumpingConfig>& fields) {
        fields.Field("force", &SliderJumpingConfig::_force)
            .Field("strikeForce", &SliderJumpingConfig::_strikeForce)
            .Field("maxSpeed", &SliderJumpingConfig::_maxSpeed)
            .Field("increaseForce", &SliderJumpingConfig::_increaseForce);
    }
    // A jump that goes up, grows with good jumps, and a strike that drives the rider down: the strike
    // force is added to the gravity, so it must be negative (gravity pulls towards -y).
    void CheckFields(platform::FieldChecks& checks) const {
        checks.Positive("force[0]", _force.x);
        checks.Ordered("force", _force);
        checks.AtMost("force[1]", _force.y, kStrongestTunedForce);
        checks.Require(_strikeForce < 0.0f, "strikeForce",
                       fmt::format("must be below 0 so that a strike drives the rider down, got {:g}", _strikeForce));
        checks.Within("strikeForce", _strikeForce, -kStrongestTunedForce, 0.0f);
        checks.Positive("maxSpeed", _maxSpeed);
        checks.AtMost("maxSpeed", _maxSpeed, kStrongestTunedForce);
        checks.Within("increaseForce", _increaseForce, 0.0f, 1.0f);
    }
};

}  // namespace Rillway
