// The camera rig's follow: after every per-frame update the rig closes a share of the way to its place
// behind the rider and turns, a few degrees at most, towards it.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"

namespace Rillway {

class CameraStick : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.CameraStick");

public:
    const platform::vec3& OffsetPosition() const { return _offsetPosition; }
    void SetOffsetPosition(const platform::vec3& offset) { _offsetPosition = offset; }
    platform::SceneObject* Target() const { return _target.Get(); }
    void SetTarget(platform::SceneObject* target) { _target = target; }

    // One step of the follow; run after all per-frame updates.
    void Follow();

    static void Describe(platform::StructFields<CameraStick>& fields) {
        fields.Field("target", &CameraStick::_target)
            .Field("smoothMoveFactor", &CameraStick::_smoothMoveFactor)
            .Field("smoothRotationFactor", &CameraStick::_smoothRotationFactor)
            .Field("offsetPosition", &CameraStick::_offsetPosition)
            .Field("offsetRotation", &CameraStick::_offsetRotation);
    }

protected:
    void OnLateUpdate() override { Follow(); }

private:
    platform::Ref<platform::SceneObject> _target;
    float _smoothMoveFactor = 0.125f;
    float _smoothRotationFactor = 0.125f;
    platform::vec3 _offsetPosition{0.0f};
    platform::vec3 _offsetRotation{0.0f};
};

// Spherical interpolation of two points taken as vectors from the origin: the direction turns by the
// share `t` of the angle between them and the length moves by that share between the two lengths.
platform::vec3 SlerpVectors(const platform::vec3& from, const platform::vec3& to, float t);

}  // namespace Rillway
