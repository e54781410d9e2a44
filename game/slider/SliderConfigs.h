// The riding and jumping tuning of one kind of rider, as the game's configuration holds it.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"

namespace Rillway {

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
};

// The forces of a rider's jumps.
struct SliderJumpingConfig {
    platform::vec2 _force{0.0f};  // launch vertical speed at jump force 0 (x) and 1 (y)
    float _strikeForce = 0.0f;    // extra downward acceleration while striking down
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
};

}  // namespace Rillway
