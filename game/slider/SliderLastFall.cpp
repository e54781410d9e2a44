/*
 * Carries the rider through the final ballistic flight and lays coins along its predicted arc.
 * Fall enables the update and broadcasts the start, which LastFallObjectSpawner answers by
 * simulating the same launch. Each update applies gravity, moves the target and broadcasts the
 * distance; at water level SplashDown ends the flight, starts the dive and broadcasts the final
 * distance. The dive tween goes on after the flight, so it is killed when the component is
 * destroyed.
 */
#include "game/slider/SliderLastFall.h"

#include "game/slider/BallisticHelper.h"
#include "game/slider/HashDictionary.h"
#include "game/slider/SliderLookFoward.h"
#include "game/slider/WorldGravity.h"
#include "game/track/Catalogues.h"
#include "game/track/Effects.h"
#include "game/track/TrackGenerator.h"

#include "framework/events/Messenger.h"
#include "scene/Runtime.h"
#include "tween/Tweens.h"

#include <glm/geometric.hpp>

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void SliderLastFall::Fall(const platform::vec2& velocity) {
    _velocity = velocity;
    SetEnabled(true);
    if (_fxWind) _fxWind->Play(true);
    if (auto* look = CacheSceneObject().GetComponent<SliderLookFoward>()) look->SetEnabled(true);
    // The pair turns into a world vector with forward on z: Fall({12, 5}) announces (0, 5, 12).
    Messenger::Broadcast(GameEvent::Player_LastJumpStart, Target().Position(),
                         platform::vec3(0.0f, velocity.y, velocity.x));
}

void SliderLastFall::OnUpdate() {
    const float dt = platform::Time::DeltaTime();
    _velocity.y += WorldGravity().y * dt;
    platform::Transform& target = Target();
    target.Translate({0.0f, _velocity.y * dt, _velocity.x * dt}, platform::Space::World);

    // Without a generator or a landing ground the distance is measured from z = 0.
    float groundZ = 0.0f;
    if (TrackGenerator* generator = TrackGenerator::Instance()) {
        if (platform::Transform* ground = generator->LastJumpGroundTransform()) groundZ = ground->Position().z;
    }
    const float distance = target.Position().z - groundZ;
    Messenger::Broadcast(GameEvent::Player_LastJumpDistance, distance);
    if (target.Position().y <= GroundY) SplashDown(distance);
}

void SliderLastFall::SplashDown(float distance) {
    SetEnabled(false);
    platform::Transform& target = Target();
    SpawnEffect(EffectFactory::WaterImpact(), target.Position());
    if (_fxWind) _fxWind->Stop(true);
    target.SetRotation(platform::LookRotation(platform::kVecUp, platform::vec3(0.0f, 0.0f, -1.0f)));
    platform::vec3 position = target.Position();
    target.SetPosition({position.x, GroundY, position.z});

    // With the default values the body goes from -0.1 down to -0.6 in 0.1 s and floats back to
    // -0.1 over 1 s. The second tween replaces the first in _tween, so OnDestroyed stops whichever
    // is running.
    _tween = platform::Tweens::MoveY(target, GroundY - _diveDepth, _diveDuration);
    _tween.OnComplete([this] {
        _tween = platform::Tweens::MoveY(Target(), GroundY, _floatDuration);
    });

    // SliderLookFoward turns its target in the late update, so left on it could overwrite the
    // rotation set above.
    if (auto* look = CacheSceneObject().GetComponent<SliderLookFoward>()) look->SetEnabled(false);
    if (_animator) _animator->SetTrigger(HashDictionary::Win);
    Messenger::Broadcast(GameEvent::Player_LastJumpEnd, distance);
    if (_objDeactive) _objDeactive->SetActive(false);
}

void SliderLastFall::OnDestroyed() {
    if (_tween.IsActive()) _tween.Kill();
}

void LastFallObjectSpawner::OnFirstFrame() {
    _onLastJumpStart = Callback<platform::vec3, platform::vec3>::Of(this, &LastFallObjectSpawner::GameEvent_PlayerLastJumpStart);
    Messenger::AddListener(GameEvent::Player_LastJumpStart, _onLastJumpStart);
}

void LastFallObjectSpawner::OnDestroyed() { Messenger::RemoveListener(GameEvent::Player_LastJumpStart, _onLastJumpStart); }

void LastFallObjectSpawner::GameEvent_PlayerLastJumpStart(platform::vec3 startPos, platform::vec3 velocity) {
    // (0, 5, 12) splits into speed 13 and a unit direction; a zero velocity keeps a zero direction
    // instead of dividing by zero.
    const float speed = glm::length(velocity);
    const platform::vec3 direction = speed > 0.0f ? velocity / speed : platform::vec3(0.0f);
    platform::SceneObject* coin = BlueprintFactory::Coin();
    if (!coin) return;
    platform::Runtime& runtime = platform::Runtime::Current();
    int placed = 0;
    for (const platform::vec3& point : BallisticHelper::Simulate(startPos, direction, speed, _segmentScale)) {
        // The trail ends at the first point below y = 0. Otherwise the first 1000 points get a
        // coin and the next one breaks the loop.
        if (point.y < 0.0f || placed++ >= MaxArcCoins) break;
        runtime.Instantiate(*coin, point, platform::IdentityRotation());
        ++_spawned;
    }
}

}  // namespace Rillway
