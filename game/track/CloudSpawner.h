// Scatters clouds over the whole length of the slide, once, before any piece is laid.
#pragma once

#include "framework/singletons/CachedBehaviour.h"

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"

#include <vector>

namespace Rillway {

class CloudSpawner : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.CloudSpawner");

public:
    // The most clouds one slide gets.
    static inline const int MaxClouds = 20000;

    // Places clouds from z = 0 until one lies at or beyond `totalDistance`; a distance that would take
    // more than MaxClouds clouds is an error.
    void Construct(float totalDistance);
    int SpawnedCount() const { return _spawned; }

    static void Describe(platform::StructFields<CloudSpawner>& fields) {
        fields.Field("objClouds", &CloudSpawner::_objClouds)
            .Field("xRange", &CloudSpawner::_xRange)
            .Field("yRange", &CloudSpawner::_yRange)
            .Field("zRange", &CloudSpawner::_zRange);
    }
    void CheckFields(platform::FieldChecks& checks) const;

private:
    std::vector<platform::Ref<platform::SceneObject>> _objClouds;
    platform::vec2 _xRange{0.0f};
    platform::vec2 _yRange{0.0f};
    platform::vec2 _zRange{1.0f};
    int _spawned = 0;
};

}  // namespace Rillway
