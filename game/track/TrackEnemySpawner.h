// Sets rival riders on the slide at random gaps, on its first frame.
#pragma once

#include "framework/singletons/CachedBehaviour.h"

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "spline/SplinePath.h"

namespace Rillway {

class TrackEnemySpawner : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.TrackEnemySpawner");

public:
    int SpawnedCount() const { return _spawned; }
    void Spawn();

    static void Describe(platform::StructFields<TrackEnemySpawner>& fields) {
        fields.Field("splinePath", &TrackEnemySpawner::_splinePath)
            .Field("objEnemy", &TrackEnemySpawner::_objEnemy)
            .Field("distanceStart", &TrackEnemySpawner::_distanceStart)
            .Field("distanceEnd", &TrackEnemySpawner::_distanceEnd)
            .Field("distance", &TrackEnemySpawner::_distance);
    }

protected:
    void OnFirstFrame() override { Spawn(); }

private:
    platform::Ref<platform::SplinePath> _splinePath;
    platform::Ref<platform::SceneObject> _objEnemy;
    float _distanceStart = 0.0f;         // path distance of the first rival from the start
    float _distanceEnd = 0.0f;           // path distance from the end that stays free of rivals
    platform::vec2 _distance{1.0f};      // [min, max] path distance between rivals
    int _spawned = 0;
};

}  // namespace Rillway
