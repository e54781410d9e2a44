// A rival rider: it rides the slide at a speed of its own and is knocked off, scoring, when the
// player's rider touches it from any side.
#pragma once

#include "game/slider/IPlayerCollidable.h"

#include "anim/Animator.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"
#include "physics/Rigidbody.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

namespace Rillway {

class SliderEnemy : public Halcor::CachedBehaviour, public IPlayerCollidable {
    RW_TYPE_NAME("Rillway.SliderEnemy");

public:
    // Below this height a knocked-off rival is removed.
    static inline const float GroundY = -1.0f;

    // Binds the rival to the path at `percent` and draws its riding speed.
    void Construct(platform::SplinePath& path, float percent);
    void OnPlayerTriggerEnter(SliderPlayer& sliderPlayer) override;
    bool IsKilled() const { return _isKilled; }
    platform::SplineFollower* PathFollower() const { return _pathFollower.Get(); }

    static void Describe(platform::StructFields<SliderEnemy>& fields) {
        fields.Field("objDeactiveWhenDie", &SliderEnemy::_objDeactiveWhenDie);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void GameEvent_GameEnd();
    void GameEvent_GameRevive();

    platform::Ref<platform::SceneObject> _objDeactiveWhenDie;
    platform::Ref<platform::SplineFollower> _pathFollower;
    platform::Ref<platform::Rigidbody> _physicsBody;
    platform::Ref<platform::Animator> _animator;
    bool _isKilled = false;
    Callback<> _onGameEnd;
    Callback<> _onGameRevive;
};

}  // namespace Rillway
