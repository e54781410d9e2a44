// Conversions between the scene's glm values and Bullet's, for the physics module's own sources
// (the module's public headers never include Bullet).
#pragma once

#include "core/Math3d.h"

#include <LinearMath/btTransform.h>

namespace platform::detail {

inline btVector3 ToBullet(const vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const vec3& position, const quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline quat FromBullet(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace platform::detail
