/*
 * Converts between an orthographic camera's size and the height, width and world edges of its
 * view. Widths pass through the aspect ratio, so a changed aspect moves the left and right edges
 * while top and bottom stay.
 */
#include "framework/util/CameraExtensions.h"

#include "scene/Transform.h"

namespace Halcor {

void CameraExtensions::SetHeight(Camera& camera, float height) {
    camera.SetOrthographicSize(height * 0.5f);
}

void CameraExtensions::SetWidth(Camera& camera, float width) {
    // A width of 16 at aspect 2 gives size 4, and GetWidth then returns 2 * 4 * 2 = 16.
    camera.SetOrthographicSize(width / camera.Aspect() * 0.5f);
}

float CameraExtensions::GetHeight(const Camera& camera) {
    return 2.0f * camera.OrthographicSize();
}

float CameraExtensions::GetWidth(const Camera& camera) {
    return 2.0f * camera.OrthographicSize() * camera.Aspect();
}

float CameraExtensions::GetHalfHeight(const Camera& camera) {
    return camera.OrthographicSize();
}

float CameraExtensions::GetHalfWidth(const Camera& camera) {
    return camera.OrthographicSize() * camera.Aspect();
}

float CameraExtensions::Top(const Camera& camera) {
    // The edges use position and size alone; the camera's rotation does not enter.
    return camera.GetTransform().Position().y + GetHalfHeight(camera);
}

float CameraExtensions::Bottom(const Camera& camera) {
    return camera.GetTransform().Position().y - GetHalfHeight(camera);
}

float CameraExtensions::Right(const Camera& camera) {
    return camera.GetTransform().Position().x + GetHalfWidth(camera);
}

float CameraExtensions::Left(const Camera& camera) {
    return camera.GetTransform().Position().x - GetHalfWidth(camera);
}

}  // namespace Halcor
