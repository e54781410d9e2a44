#include "game/track/CloudSpawner.h"

#include "game/track/CameraSimpleCulling.h"

#include "core/Random.h"
#include "framework/util/ArrayExtensions.h"
#include "scene/Runtime.h"

#include <stdexcept>

namespace Rillway {

void CloudSpawner::Construct(float totalDistance) {
    if (_zRange.x <= 0.0f && _zRange.y <= 0.0f) throw std::runtime_error("the cloud spawner's z gap must be positive");
    platform::Runtime& runtime = platform::Runtime::Current();
    float z = 0.0f;
    while (z < totalDistance) {
        z += platform::Random::Range(_zRange.x, _zRange.y);
        float x = platform::Random::Range(_xRange.x, _xRange.y);
        float y = platform::Random::Range(_yRange.x, _yRange.y);
        platform::SceneObject* cloudTemplate = Halcor::ArrayExtensions::GetRandom(_objClouds).Get();
        if (!cloudTemplate) throw std::runtime_error("the cloud spawner has an empty cloud template");
        platform::SceneObject& cloud = runtime.Instantiate(*cloudTemplate, {x, y, z}, platform::IdentityRotation());
        ++_spawned;
        if (CameraSimpleCulling* culling = CameraSimpleCulling::Instance()) culling->Add(cloud.GetTransform(), {3.0f, 1.0f});
    }
}

}  // namespace Rillway
