/*
 * Scatters clouds along z by stepping forward a random gap at a time until a distance is covered,
 * registering each cloud with the culling registry when there is one. CheckFields tests the
 * configured ranges and templates, and Construct tests what it depends on again before and while
 * it spawns.
 */
#include "game/track/CloudSpawner.h"

#include "game/track/CameraSimpleCulling.h"

#include "core/Random.h"
#include "framework/util/ArrayExtensions.h"
#include "scene/Runtime.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace Rillway {

void CloudSpawner::CheckFields(platform::FieldChecks& checks) const {
    checks.NotEmpty("objClouds", _objClouds.size());
    for (std::size_t i = 0; i < _objClouds.size(); ++i) {
        checks.Require(!_objClouds[i].Empty(), "objClouds[" + std::to_string(i) + "]", "expected a template, got null");
    }
    checks.Ordered("xRange", _xRange);
    checks.Ordered("yRange", _yRange);
    checks.Positive("zRange[0]", _zRange.x);
    checks.Ordered("zRange", _zRange);
}

void CloudSpawner::Construct(float totalDistance) {
    platform::Runtime& runtime = platform::Runtime::Current();
    // The gap is at least zRange.x, which bounds the count; the count bounds a gap lost in rounding.
    if (!(_zRange.x > 0.0f) || _zRange.y < _zRange.x) FailField("zRange", "the gap between clouds must be a [min, max] range above 0", TypeName);
    // With a smallest gap of 5 over 100 units there can be at most 20 clouds, so a hopeless
    // setting fails before anything is spawned.
    if (totalDistance > 0.0f && static_cast<double>(totalDistance) / _zRange.x > MaxClouds) {
        FailField("zRange", fmt::format("clouds at least {:g} apart over {:g} units would be more than {}", _zRange.x,
                                        totalDistance, MaxClouds),
                  TypeName);
    }
    float z = 0.0f;
    while (z < totalDistance) {
        if (_spawned >= MaxClouds) FailField("zRange", fmt::format("more than {} clouds for {:g} units", MaxClouds, totalDistance), TypeName);
        // Stepping before placing keeps the start clear and lets the last cloud land beyond
        // totalDistance, by less than zRange.y.
        z += platform::Random::Range(_zRange.x, _zRange.y);
        float x = platform::Random::Range(_xRange.x, _xRange.y);
        float y = platform::Random::Range(_yRange.x, _yRange.y);
        platform::SceneObject* cloudTemplate = Halcor::ArrayExtensions::GetRandom(_objClouds).Get();
        if (!cloudTemplate) FailField("objClouds", "expected a template, got null", TypeName);
        platform::SceneObject& cloud = runtime.Instantiate(*cloudTemplate, {x, y, z}, platform::IdentityRotation());
        // A member, not reset here, so the limit covers repeated calls together.
        ++_spawned;
        // A cloud at z 50 is registered as reaching from 47 to 51.
        if (CameraSimpleCulling* culling = CameraSimpleCulling::Instance()) culling->Add(cloud.GetTransform(), {3.0f, 1.0f});
    }
}

}  // namespace Rillway
