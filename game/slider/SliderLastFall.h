// The last jump: at the end of the slide the rider flies a ballistic arc over the water, reports the
// distance flown every frame and, at splash-down, the final distance.
#pragma once

#include "anim/Animator.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"
#include "render/ParticleSystem.h"
#include "tween/Tween.h"

namespace Rillway {

class SliderLastFall : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SliderLastFall");

public:
    // The water level at which the flight ends.
    static inline const float GroundY = -0.1f;

    // Starts the flight with x the forward and y the vertical speed.
    void Fall(const platform::vec2& velocity);
    bool IsFlying() const { return Enabled(); }
    const platform::vec2& Velocity() const { return _velocity; }

    static void Describe(platform::StructFields<SliderLastFall>& fields) {
        fields.Field("target", &SliderLastFall::_target)
            .Field("objDeactive", &SliderLastFall::_objDeactive)
            .Field("fxWind", &SliderLastFall::_fxWind)
            .Field("animator", &SliderLastFall::_animator)
            .Field("diveDuration", &SliderLastFall::_diveDuration)
            .Field("diveDepth", &SliderLastFall::_diveDepth)
            .Field("floatDuration", &SliderLastFall::_floatDuration);
    }

protected:
    void OnCreate() override { SetEnabled(false); }
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void SplashDown(float distance);
    platform::Transform& Target() { return _target ? _target->GetTransform() : CacheTransform(); }

    platform::Ref<platform::SceneObject> _target;
    platform::Ref<platform::SceneObject> _objDeactive;
    platform::Ref<platform::ParticleSystem> _fxWind;
    platform::Ref<platform::Animator> _animator;
    float _diveDuration = 0.1f;
    float _diveDepth = 0.5f;
    float _floatDuration = 1.0f;
    platform::vec2 _velocity{0.0f};
    platform::Tween _tween;
};

// Lays a trail of coins along the predicted arc of the last jump when it starts.
class LastFallObjectSpawner : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.LastFallObjectSpawner");

public:
    // The most coins one arc gets: the arc of a very strong launch stops there.
    static inline const int MaxArcCoins = 1000;

    int SpawnedCount() const { return _spawned; }

    static void Describe(platform::StructFields<LastFallObjectSpawner>& fields) {
        fields.Field("segmentScale", &LastFallObjectSpawner::_segmentScale);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void GameEvent_PlayerLastJumpStart(platform::vec3 startPos, platform::vec3 velocity);

    float _segmentScale = 2.0f;
    int _spawned = 0;
    Callback<platform::vec3, platform::vec3> _onLastJumpStart;
};

}  // namespace Rillway
