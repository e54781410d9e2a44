// Shortcuts on an orthographic camera: its view's height and width from its size (the half-height),
// and the world edges of what it sees.
#pragma once

#include "core/TypeName.h"
#include "render/Camera.h"

namespace Halcor {

struct CameraExtensions {
    RW_TYPE_NAME("Halcor.CameraExtensions");
    using Camera = platform::Camera;

    // Size = height / 2, or width / aspect / 2.
    static void SetHeight(Camera& camera, float height);
    static void SetWidth(Camera& camera, float width);

    static float GetHeight(const Camera& camera);
    static float GetWidth(const Camera& camera);
    static float GetHalfHeight(const Camera& camera);
    static float GetHalfWidth(const Camera& camera);

    // The camera's world y plus or minus its size, x plus or minus size * aspect.
    static float Top(const Camera& camera);
    static float Bottom(const Camera& camera);
    static float Right(const Camera& camera);
    static float Left(const Camera& camera);
};

}  // namespace Halcor
