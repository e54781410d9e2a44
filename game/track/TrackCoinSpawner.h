// Lays a row of coins after every bump peak of the slide, on its first frame.
#pragma once

#include "framework/singletons/CachedBehaviour.h"

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "spline/SplinePath.h"

#include <array>

namespace Rillway {

class TrackCoinSpawner : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.TrackCoinSpawner");

public:
    // The most coins one row has, and one slide.
    static inline const int MaxRowCoins = 100;
    static inline const int MaxCoins = 100000;

    int SpawnedCount() const { return _spawned; }
    void Spawn();

    static void Describe(platform::StructFields<TrackCoinSpawner>& fields) {
        fields.Field("splinePath", &TrackCoinSpawner::_splinePath)
            .Field("objCoin", &TrackCoinSpawner::_objCoin)
            .Field("distancePeak", &TrackCoinSpawner::_distancePeak)
            .Field("distance", &TrackCoinSpawner::_distance)
            .Field("count", &TrackCoinSpawner::_count);
    }
    void CheckFields(platform::FieldChecks& checks) const;

protected:
    void OnFirstFrame() override { Spawn(); }

private:
    platform::Ref<platform::SplinePath> _splinePath;
    platform::Ref<platform::SceneObject> _objCoin;
    float _distancePeak = 0.0f;  // path distance from a peak to the first coin of its row
    float _distance = 1.0f;      // path distance between coins of a row
    std::array<int, 2> _count{1, 1};  // [min, max) coins per row
    int _spawned = 0;
};

}  // namespace Rillway
