// A camera's projection: orthographic (by half-height) or perspective (by vertical field of view), the
// aspect ratio of its target, and its clip planes. It looks along its object's forward axis.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Component.h"

namespace platform {

class Camera : public Component {
    RW_TYPE_NAME("platform.Camera");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }

    // Half the height of the view, in world units, when orthographic.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // Width over height of what the camera draws into; the renderer keeps it in step with its target.
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { _aspect = aspect; }

    // Vertical field of view in degrees, when perspective.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    static void Describe(StructFields<Camera>& fields) {
        fields.Field("orthographic", &Camera::_orthographic)
            .Field("orthographicSize", &Camera::_orthographicSize)
            .Field("aspect", &Camera::_aspect)
            .Field("fieldOfView", &Camera::_fieldOfView)
            .Field("near", &Camera::_near)
            .Field("far", &Camera::_far);
    }

private:
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _aspect = 1.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
};

}  // namespace platform
