/*
 * Sends a rival down the spline path at a random speed and turns it into a tumbling physics body
 * when the player touches it. Construct may come before OnCreate, so both look up the path
 * follower. The follower then moves the rival, and the game-end and revive events switch it off
 * and on. A hit sets _isKilled and hands the rival over to the rigid body; OnUpdate destroys the
 * object at the path's end or, once hit, at ground height.
 */
#include "game/slider/SliderEnemy.h"

#include "game/slider/HashDictionary.h"
#include "game/slider/SliderPlayer.h"
#include "game/track/Catalogues.h"
#include "game/track/Effects.h"
#include "game/track/GameConfig.h"

#include "core/Random.h"
#include "framework/events/Messenger.h"
#include "haptics/Haptics.h"
#include "scene/Runtime.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void SliderEnemy::Construct(platform::SplinePath& path, float percent) {
    _pathFollower = CacheSceneObject().GetComponent<platform::SplineFollower>();
    if (!_pathFollower) return;
    platform::SplineFollower& follower = *_pathFollower;
    follower.SetPath(&path);
    path.Rebuild();
    follower.SetStartPercent(percent);
    follower.Restart();
    follower.SetPercent(percent);
    const platform::vec2& speed = GameConfig::EnemyMovementConfig().Speed();
    follower.SetFollowSpeed(platform::Random::Range(speed.x, speed.y));
}

void SliderEnemy::OnCreate() {
    _physicsBody = CacheSceneObject().GetComponent<platform::Rigidbody>();
    _animator = CacheSceneObject().GetComponentInChildren<platform::Animator>(true);
    if (!_pathFollower) _pathFollower = CacheSceneObject().GetComponent<platform::SplineFollower>();
}

void SliderEnemy::OnFirstFrame() {
    _onGameEnd = Callback<>::Of(this, &SliderEnemy::GameEvent_GameEnd);
    _onGameRevive = Callback<>::Of(this, &SliderEnemy::GameEvent_GameRevive);
    Messenger::AddListener(GameEvent::Game_End, _onGameEnd);
    Messenger::AddListener(GameEvent::Game_Revive, _onGameRevive);
}

void SliderEnemy::OnDestroyed() {
    Messenger::RemoveListener(GameEvent::Game_End, _onGameEnd);
    Messenger::RemoveListener(GameEvent::Game_Revive, _onGameRevive);
}

void SliderEnemy::GameEvent_GameEnd() {
    if (_pathFollower) _pathFollower->SetEnabled(false);
}

void SliderEnemy::GameEvent_GameRevive() {
    if (_pathFollower) _pathFollower->SetEnabled(true);
}

void SliderEnemy::OnUpdate() {
    platform::Runtime& runtime = platform::Runtime::Current();
    if (_pathFollower && _pathFollower->Percent() >= 1.0) {
        runtime.Destroy(CacheSceneObject());
        return;
    }
    // Height counts only after a knock-off: a rival still riding may pass below GroundY, say at y
    // = -5, and stays.
    if (_isKilled && CacheTransform().Position().y <= GroundY) runtime.Destroy(CacheSceneObject());
}

void SliderEnemy::OnPlayerTriggerEnter(SliderPlayer& sliderPlayer) {
    if (_isKilled) return;
    if (_objDeactiveWhenDie) _objDeactiveWhenDie->SetActive(false);
    if (_physicsBody) _physicsBody->SetIsKinematic(false);
    if (_animator) _animator->SetTrigger(HashDictionary::Fall);

    const platform::vec2& hitX = GameConfig::EnemyHitX();
    const platform::vec2& hitY = GameConfig::EnemyHitY();
    const platform::vec2& hitZ = GameConfig::EnemyHitZ();
    const platform::vec2& hitForce = GameConfig::EnemyHitForce();
    platform::vec3 direction;
    // Sideways the throw takes one of the two ends and nothing between: with hitX (-2, 2) it goes
    // to -2 or 2, each about half the time. Height and depth are drawn from their ranges.
    direction.x = platform::Random::Value() < 0.5f ? hitX.x : hitX.y;
    direction.y = platform::Random::Range(hitY.x, hitY.y);
    direction.z = platform::Random::Range(hitZ.x, hitZ.y);
    const float factor = platform::Random::Range(hitForce.x, hitForce.y);
    // The push of 10 along +z is added after scaling, so a weak factor doesn't shrink it:
    // direction (1, 2, 1) with factor 3 gives (3, 6, 13).
    const platform::vec3 velocity = direction * factor + platform::vec3(0.0f, 0.0f, 10.0f);
    if (_physicsBody) {
        _physicsBody->SetVelocity(velocity);
        _physicsBody->SetAngularVelocity(velocity);
    }

    if (_pathFollower) {
        // GameEvent_GameRevive enables the follower without asking _isKilled, so the follow switch
        // is turned off too and stays off.
        _pathFollower->SetFollow(false);
        _pathFollower->SetEnabled(false);
    }
    _isKilled = true;

    Messenger::Broadcast(GameEvent::Player_HitEnemy);
    Messenger::Broadcast(GameEvent::Game_AddScore, GameConfig::ScoreHitEnemy());
    platform::Haptics::Light();

    SpawnEffect(EffectFactory::Hit(), (CacheTransform().Position() + sliderPlayer.CacheTransform().Position()) * 0.5f);
}

}  // namespace Rillway
