/*
 * Keeps one speed for the rider and applies it in two ways. In the snap states the update changes
 * and clamps the speed and hands it to the path follower; in Free it moves the root itself while
 * the follower is held. SetState switches between the two, and _currentSpeed carries over, so a
 * take-off bonus lasts through the flight and is clamped on the first snap update.
 */
#include "game/slider/SliderMovement.h"

#include "game/slider/SplineHelper.h"

#include "scene/Time.h"

#include <algorithm>

namespace Rillway {

void SliderMovement::OnCreate() {
    _pathFollower = GetComponent<platform::SplineFollower>();
}

float SliderMovement::WindThreshold() const {
    if (!_config) return 0.0f;
    return _config->Speed().y + _config->PowerSpeed() * 0.2f;
}

void SliderMovement::SetState(State state) {
    platform::SplineFollower* follower = _pathFollower.Get();
    // In Free the root has moved on while the follower was held. Its percent is set before
    // following resumes, or the rider would be taken back towards the take-off point.
    if (_state == State::Free && follower) {
        if (const platform::SplinePath* path = follower->Path()) {
            follower->SetPercent(SplineHelper::GetClosestSampleZ(*path, CacheTransform().Position()).percent);
        }
    }

    _state = state;

    if (state != State::Free) {
        if (platform::ParticleSystem* wind = _fxWind.Get()) wind->Stop(true);
        if (follower) follower->SetFollow(true);
        return;
    }

    if (_config) {
        // Each call with Free adds Increase, also when the state is Free already.
        _currentSpeed += _config->Increase();
        if (_currentSpeed >= WindThreshold()) {
            if (platform::ParticleSystem* wind = _fxWind.Get()) wind->Play(true);
        }
    }
    if (follower) follower->SetFollow(false);
}

void SliderMovement::DecreaseSpeed() {
    if (_config) _currentSpeed -= _config->Decrease();
}

void SliderMovement::SetEnabled(bool enabled) {
    Component::SetEnabled(enabled);
    if (platform::SplineFollower* follower = _pathFollower.Get()) follower->SetFollow(enabled);
}

void SliderMovement::OnUpdate() {
    platform::SplineFollower* follower = _pathFollower.Get();
    if (!_config || !follower) return;
    const Config& config = *_config;
    const float deltaTime = platform::Time::DeltaTime();

    switch (_state) {
        case State::SnapSpeeding:
            _currentSpeed += config.Acceleration() * deltaTime;
            break;
        case State::SnapSlowing:
            _currentSpeed -= config.Fraction() * deltaTime;
            break;
        case State::Snap:
            break;
        case State::Free: {
            // Straight ahead along +z at the take-off speed, kept on the slide's height; no clamp.
            platform::Transform& root = CacheTransform();
            platform::vec3 position = root.Position();
            position.z += _currentSpeed * deltaTime;
            if (const platform::SplinePath* path = follower->Path())
                position.y = path->ProjectPosition(position).y;
            root.SetPosition(position);
            return;
        }
    }

    // With Speed (10, 20) and PowerSpeed 5, power 2 gives a top of 30; power -3 gives 5, which is
    // below the lowest speed, so the rider goes at 10.
    const float top = config.Speed().y + config.PowerSpeed() * _power;
    // Written as max-then-min so that a top below the lowest speed gives the lowest speed rather than
    // std::clamp's undefined result.
    _currentSpeed = std::min(std::max(_currentSpeed, config.Speed().x), std::max(top, config.Speed().x));
    follower->SetFollowSpeed(_currentSpeed);
}

}  // namespace Rillway
