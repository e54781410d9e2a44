#include "physics/BoxCollider.h"

#include "physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace platform {

void BoxCollider::SetSize(const vec3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const vec3& scale) const {
    const vec3 half = glm::max(glm::abs(_size) * scale * 0.5f, vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(detail::ToBullet(half));
    // The margin lies inside the box; a thin box needs a thinner one.
    box->setMargin(std::min({box->getMargin(), half.x, half.y, half.z}));
    return box;
}

}  // namespace platform
