/*
 * Integrates a vertical speed and a height of its own for the body while the root travels on
 * beneath it. Jump sets both and enables the component; each update then adds gravity, moves the
 * height in Falling, writes it to the body and tests it against the path. Landing disables the
 * update and reports through OnLanding. _state decides which acceleration applies and whether
 * anything moves, and Construct has to come before the first Jump.
 */
#include "game/slider/SliderJumping.h"

#include "game/slider/SliderLookFoward.h"
#include "game/slider/WorldGravity.h"

#include "scene/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Rillway {

void SliderJumping::OnCreate() {
    _pathFollower = GetComponent<platform::SplineFollower>();
    _sliderLookFoward = GetComponent<SliderLookFoward>();
    SetEnabled(false);
}

void SliderJumping::Jump(bool success) {
    if (!_config) throw std::logic_error("SliderJumping: Jump before Construct");
    const Config& config = *_config;
    // The sum is kept unclamped and only t is limited: with IncreaseForce 0.4 three good jumps
    // give 0.4, 0.8 and 1.2, the last used as 1. Force (5, 10) then launches at 7, 9 and 10.
    _jumpForce = success ? _jumpForce + config.IncreaseForce() : 0.0f;
    _state = State::Jumping;
    const float t = std::clamp(_jumpForce, 0.0f, 1.0f);
    _currentVelocity = config.Force().x + (config.Force().y - config.Force().x) * t;
    _currentY = CacheTransform().Position().y;
    if (SliderLookFoward* look = _sliderLookFoward.Get()) look->SetEnabled(true);
    SetEnabled(true);
}

void SliderJumping::Strike(bool enabled) {
    if (_state == State::Landed) return;
    _state = enabled ? State::StrikeDown : State::Jumping;
}

void SliderJumping::ForceUpdatePosition() {
    platform::SceneObject* target = _target.Get();
    if (!target) return;
    platform::Transform& body = target->GetTransform();
    // Zeroing the local position takes x and z from the parent; only then is the world height
    // replaced by the flight's.
    body.SetLocalPosition(platform::vec3(0.0f));
    platform::vec3 position = body.Position();
    position.y = _currentY;
    body.SetPosition(position);
}

void SliderJumping::OnUpdate() {
    platform::SceneObject* target = _target.Get();
    if (_state == State::Landed || !_config || !target) return;
    const float deltaTime = platform::Time::DeltaTime();
    const float g = WorldGravity().y;
    if (_state == State::Jumping) {
        _currentVelocity += g * deltaTime;
    } else {
        _currentVelocity += (_config->StrikeForce() + g) * deltaTime;
    }
    Falling(target->GetTransform(), deltaTime);
    OnJumping();
}

void SliderJumping::Falling(platform::Transform& body, float deltaTime) {
    // std::clamp needs its low bound no higher than its high one, so a negative MaxSpeed is
    // treated as 0.
    const float maxSpeed = std::max(_config->MaxSpeed(), 0.0f);
    _currentVelocity = std::clamp(_currentVelocity, -maxSpeed, maxSpeed);
    _currentY += _currentVelocity * deltaTime;
    ForceUpdatePosition();

    const platform::SplineFollower* follower = _pathFollower.Get();
    const platform::SplinePath* path = follower ? follower->Path() : nullptr;
    if (!path) return;
    const platform::vec3 position = body.Position();
    const platform::vec3 surface = path->ProjectPosition(position);
    // A body on its way up passes through the slide; only a falling one lands.
    if (_currentVelocity <= 0.0f && position.y <= surface.y + MinLandingDistance) Landing(body);
}

void SliderJumping::Landing(platform::Transform& body) {
    // The strike flag and the pitch that OnLanding reports must be read before the state and the
    // rotation are reset.
    const State previous = _state;
    _state = State::Landed;
    if (SliderLookFoward* look = _sliderLookFoward.Get()) look->SetEnabled(false);
    const float impactAngle = body.LocalEulerAngles().x;
    body.SetLocalPosition(platform::vec3(0.0f));
    body.SetLocalRotation(platform::IdentityRotation());
    // Switched off before telling, so that a listener may launch the next jump at once.
    SetEnabled(false);
    OnLanding(previous == State::StrikeDown, std::fabs(impactAngle));
}

}  // namespace Rillway
