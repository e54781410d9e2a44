/*
 * Places a row of coins after the bump peaks of the finished slide. Spawn walks the generator's
 * point types, looks up each peak's place on the spline and instantiates coins from there on.
 * Positions are fractions of the path's length, so the authored distances are converted first. The
 * path and the point types must both be filled before Spawn runs.
 */
#include "game/track/TrackCoinSpawner.h"

#include "game/track/CameraSimpleCulling.h"
#include "game/track/TrackGenerator.h"

#include "core/Random.h"
#include "scene/Runtime.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Rillway {

void TrackCoinSpawner::CheckFields(platform::FieldChecks& checks) const {
    checks.NotNegative("distancePeak", _distancePeak);
    checks.Positive("distance", _distance);
    checks.Require(_count[0] >= 0 && _count[0] <= _count[1] && _count[1] <= MaxRowCoins, "count",
                   fmt::format("a [min, max) number of coins from 0 to {}, got [{}, {})", MaxRowCoins, _count[0], _count[1]));
}

void TrackCoinSpawner::Spawn() {
    if (!_splinePath || !_objCoin) throw std::runtime_error("the coin spawner needs its spline path and coin template");
    platform::SplinePath& path = *_splinePath;
    platform::Runtime& runtime = platform::Runtime::Current();
    CameraSimpleCulling* culling = CameraSimpleCulling::Instance();

    const double length = path.CalculateLength();
    // An empty path gets no coins, and the divisions below never see a zero length.
    if (length <= 0.0) return;
    // On a path of length 200, a spacing of 2 becomes a step of 0.01.
    const float step = _distance / static_cast<float>(length);
    const float peakOffset = _distancePeak / static_cast<float>(length);
    double last = 0.0;

    const auto& types = TrackGenerator::TrackPointTypes();
    for (std::size_t k = 0; k < types.size(); ++k) {
        if (types[k] != TrackPointType::BumpPeak) continue;
        // Index k must mean the same point in the type list and in the path.
        const double p = path.GetPointPercent(static_cast<int>(k));
        // The row's size is drawn for every peak, even one whose row is skipped.
        const int n = platform::Random::Range(_count[0], _count[1]);
        // Skips a peak that the previous row already reaches. With offset 0.05, step 0.01 and 6
        // coins, a row from peak 0.30 ends at 0.40, so a peak at 0.38 gets none.
        if (p <= last) continue;
        // Tested before the row is laid, counting the whole row.
        if (_spawned + n > MaxCoins) {
            FailField("count", fmt::format("the slide's {} peaks would take more than {} coins", k, MaxCoins), TypeName);
        }
        for (int i = 0; i < n; ++i) {
            last = p + static_cast<double>(step * static_cast<float>(i)) + static_cast<double>(peakOffset);
            platform::SceneObject& coin =
                runtime.Instantiate(*_objCoin, path.EvaluatePosition(last), platform::IdentityRotation());
            ++_spawned;
            if (culling) culling->Add(coin.GetTransform(), {1.0f, 1.0f});
        }
    }
}

}  // namespace Rillway
