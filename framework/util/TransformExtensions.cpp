/*
 * Changes single components of a transform's position, scale or rotation. The position and scale
 * functions that touch only some axes read the whole vector, replace or adjust those components
 * and write it back, so the other axes keep their values. Names with Local work relative to the
 * parent, and the other position and rotation setters work in world space; scale is handled only
 * as local scale. Nothing is cached between calls, so each one starts from the transform's present
 * state.
 */
#include "framework/util/TransformExtensions.h"

#include <glm/common.hpp>

namespace Halcor {

using platform::vec3;

// With position (1, 2, 3), SetX to 5 writes (5, 2, 3). The kept y and z are world values, so under
// a rotated parent more than one local component can change.
void TransformExtensions::SetX(Transform& t, float x) {
    vec3 p = t.Position();
    t.SetPosition({x, p.y, p.z});
}

void TransformExtensions::SetY(Transform& t, float y) {
    vec3 p = t.Position();
    t.SetPosition({p.x, y, p.z});
}

void TransformExtensions::SetZ(Transform& t, float z) {
    vec3 p = t.Position();
    t.SetPosition({p.x, p.y, z});
}

// Both axes go out in one write, so the transform never holds the new x with the old y, as it
// would between SetX and SetY.
void TransformExtensions::SetXY(Transform& t, float x, float y) {
    vec3 p = t.Position();
    t.SetPosition({x, y, p.z});
}

void TransformExtensions::SetXZ(Transform& t, float x, float z) {
    vec3 p = t.Position();
    t.SetPosition({x, p.y, z});
}

void TransformExtensions::SetYZ(Transform& t, float y, float z) {
    vec3 p = t.Position();
    t.SetPosition({p.x, y, z});
}

// All three components are replaced, so the old position needs no read.
void TransformExtensions::SetXYZ(Transform& t, float x, float y, float z) {
    t.SetPosition({x, y, z});
}

// Moves along the world axis, whatever way the object is turned. Calls add up: two moves by 2 from
// x 1 end at 5.
void TransformExtensions::TranslateX(Transform& t, float x) {
    vec3 p = t.Position();
    t.SetPosition({p.x + x, p.y, p.z});
}

void TransformExtensions::TranslateY(Transform& t, float y) {
    vec3 p = t.Position();
    t.SetPosition({p.x, p.y + y, p.z});
}

void TransformExtensions::TranslateZ(Transform& t, float z) {
    vec3 p = t.Position();
    t.SetPosition({p.x, p.y, p.z + z});
}

void TransformExtensions::TranslateXY(Transform& t, float x, float y) {
    vec3 p = t.Position();
    t.SetPosition({p.x + x, p.y + y, p.z});
}

void TransformExtensions::TranslateXZ(Transform& t, float x, float z) {
    vec3 p = t.Position();
    t.SetPosition({p.x + x, p.y, p.z + z});
}

void TransformExtensions::TranslateYZ(Transform& t, float y, float z) {
    vec3 p = t.Position();
    t.SetPosition({p.x, p.y + y, p.z + z});
}

void TransformExtensions::TranslateXYZ(Transform& t, float x, float y, float z) {
    vec3 p = t.Position();
    t.SetPosition({p.x + x, p.y + y, p.z + z});
}

// Same pattern on the position relative to the parent. Under an unrotated, unscaled parent at x
// 10, a local x of 2 is world x 12.
void TransformExtensions::SetLocalX(Transform& t, float x) {
    vec3 p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, p.z});
}

void TransformExtensions::SetLocalY(Transform& t, float y) {
    vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, p.z});
}

void TransformExtensions::SetLocalZ(Transform& t, float z) {
    vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, z});
}

void TransformExtensions::SetLocalXY(Transform& t, float x, float y) {
    vec3 p = t.LocalPosition();
    t.SetLocalPosition({x, y, p.z});
}

void TransformExtensions::SetLocalXY(Transform& t, float xy) {
    SetLocalXY(t, xy, xy);
}

void TransformExtensions::SetLocalXZ(Transform& t, float x, float z) {
    vec3 p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, z});
}

void TransformExtensions::SetLocalYZ(Transform& t, float y, float z) {
    vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, z});
}

void TransformExtensions::SetLocalXYZ(Transform& t, float x, float y, float z) {
    t.SetLocalPosition({x, y, z});
}

// Goes to the world origin, so a child of a displaced parent ends with a local position that is
// not zero.
void TransformExtensions::ResetPosition(Transform& t) {
    t.SetPosition(vec3(0.0f));
}

// Goes to the parent's origin, wherever that lies in the world.
void TransformExtensions::ResetLocalPosition(Transform& t) {
    t.SetLocalPosition(vec3(0.0f));
}

// Replaces the factor instead of multiplying it, so repeating the call changes nothing more. The
// parent's scale still applies on top.
void TransformExtensions::SetScaleX(Transform& t, float x) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({x, s.y, s.z});
}

void TransformExtensions::SetScaleY(Transform& t, float y) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, y, s.z});
}

void TransformExtensions::SetScaleZ(Transform& t, float z) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, s.y, z});
}

void TransformExtensions::SetScaleXY(Transform& t, float x, float y) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({x, y, s.z});
}

void TransformExtensions::SetScaleXY(Transform& t, float xy) {
    SetScaleXY(t, xy, xy);
}

void TransformExtensions::SetScaleXZ(Transform& t, float x, float z) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({x, s.y, z});
}

void TransformExtensions::SetScaleYZ(Transform& t, float y, float z) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, y, z});
}

void TransformExtensions::SetScale(Transform& t, float x, float y, float z) {
    t.SetLocalScale({x, y, z});
}

void TransformExtensions::SetScale(Transform& t, float scale) {
    t.SetLocalScale(vec3(scale));
}

// Multiplies the present factor, so calls compound: from 2, scaling by 3 gives 6 and a second call
// gives 18. After a factor of 0 the axis stays 0 under further multiplication, and only setting or
// resetting the scale brings it back.
void TransformExtensions::ScaleByX(Transform& t, float x) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x * x, s.y, s.z});
}

void TransformExtensions::ScaleByY(Transform& t, float y) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, s.y * y, s.z});
}

void TransformExtensions::ScaleByZ(Transform& t, float z) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, s.y, s.z * z});
}

void TransformExtensions::ScaleByXY(Transform& t, float x, float y) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x * x, s.y * y, s.z});
}

void TransformExtensions::ScaleByXZ(Transform& t, float x, float z) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x * x, s.y, s.z * z});
}

void TransformExtensions::ScaleByYZ(Transform& t, float y, float z) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, s.y * y, s.z * z});
}

void TransformExtensions::ScaleByXY(Transform& t, float r) {
    ScaleByXY(t, r, r);
}

void TransformExtensions::ScaleByXZ(Transform& t, float r) {
    ScaleByXZ(t, r, r);
}

void TransformExtensions::ScaleByYZ(Transform& t, float r) {
    ScaleByYZ(t, r, r);
}

void TransformExtensions::ScaleByXYZ(Transform& t, float x, float y, float z) {
    SetScale(t, x, y, z);
}

void TransformExtensions::ScaleByXYZ(Transform& t, float r) {
    SetScale(t, r);
}

void TransformExtensions::ResetScale(Transform& t) {
    t.SetLocalScale(vec3(1.0f));
}

// Mirrors by negating the scale factor, which keeps its magnitude; a second call restores the
// first state. Negation works on whatever sign is there, so the result depends on the present
// scale.
void TransformExtensions::FlipX(Transform& t) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, s.y, s.z});
}

void TransformExtensions::FlipY(Transform& t) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, -s.y, s.z});
}

void TransformExtensions::FlipZ(Transform& t) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, s.y, -s.z});
}

void TransformExtensions::FlipXY(Transform& t) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, -s.y, s.z});
}

void TransformExtensions::FlipXZ(Transform& t) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, s.y, -s.z});
}

void TransformExtensions::FlipYZ(Transform& t) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, -s.y, -s.z});
}

void TransformExtensions::FlipXYZ(Transform& t) {
    vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, -s.y, -s.z});
}

// Drops the signs whatever flips came before: (-2, 3, -1) becomes (2, 3, 1). Calling it again
// changes nothing.
void TransformExtensions::FlipPostive(Transform& t) {
    t.SetLocalScale(glm::abs(t.LocalScale()));
}

// Turns further from the present rotation, so repeated calls accumulate, while the SetRotation
// functions assign angles.
void TransformExtensions::RotateAroundX(Transform& t, float angle) {
    t.Rotate(platform::kVecRight, angle);
}
void TransformExtensions::RotateAroundY(Transform& t, float angle) {
    t.Rotate(platform::kVecUp, angle);
}
void TransformExtensions::RotateAroundZ(Transform& t, float angle) {
    t.Rotate(platform::kVecForward, angle);
}

// Assigns all three world angles, so an earlier turn around y or z is lost.
void TransformExtensions::SetRotationX(Transform& t, float angle) {
    t.SetEulerAngles({angle, 0.0f, 0.0f});
}
void TransformExtensions::SetRotationY(Transform& t, float angle) {
    t.SetEulerAngles({0.0f, angle, 0.0f});
}
// Reads the world angles back first and keeps x and y, so here only the z angle is replaced.
void TransformExtensions::SetRotationZ(Transform& t, float angle) {
    vec3 euler = t.EulerAngles();
    t.SetEulerAngles({euler.x, euler.y, angle});
}
void TransformExtensions::SetLocalRotationX(Transform& t, float angle) {
    t.SetLocalEulerAngles({angle, 0.0f, 0.0f});
}
void TransformExtensions::SetLocalRotationY(Transform& t, float angle) {
    t.SetLocalEulerAngles({0.0f, angle, 0.0f});
}
// Clears the local x and y angles along with setting z, since nothing is read back.
void TransformExtensions::SetLocalRotationZ(Transform& t, float angle) {
    t.SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void TransformExtensions::ResetRotation(Transform& t) {
    t.SetRotation(platform::IdentityRotation());
}
void TransformExtensions::ResetLocalRotation(Transform& t) {
    t.SetLocalRotation(platform::IdentityRotation());
}

// Afterwards the object coincides with its parent in place, orientation and scale.
void TransformExtensions::ResetLocal(Transform& t) {
    t.SetLocalRotation(platform::IdentityRotation());
    t.SetLocalPosition(vec3(0.0f));
    t.SetLocalScale(vec3(1.0f));
}

// Rotation and position are reset in world space but scale only locally, so under a parent scaled
// by 2 the object still appears at twice its size.
void TransformExtensions::Reset(Transform& t) {
    t.SetRotation(platform::IdentityRotation());
    t.SetPosition(vec3(0.0f));
    t.SetLocalScale(vec3(1.0f));
}

// Returned by value, so the caller can reparent children while looping over the result. The
// pointers do not own the children and must not be used once a child is destroyed.
std::vector<platform::Transform*> TransformExtensions::GetChildren(const Transform& t) {
    return t.Children();
}

// The sort key is the name of the scene object that owns each child; the lambda returns it by
// value, so a key does not refer into the object.
void TransformExtensions::SortAlphabetically(Transform& t) {
    Sort(t, [](const Transform& child) { return child.Owner().Name(); });
}

}  // namespace Halcor
