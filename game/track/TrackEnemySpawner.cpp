/*
 * Places rivals along the slide at random gaps, between a margin at the start and one at the end.
 * Spawn converts the authored distances to fractions of the path, checks the gap range, then steps
 * forward until it passes the end margin, handing each rival the path and its starting fraction.
 */
#include "game/track/TrackEnemySpawner.h"

#include "game/slider/SliderEnemy.h"
#include "game/track/CameraSimpleCulling.h"

#include "core/Random.h"
#include "scene/Runtime.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Rillway {

void TrackEnemySpawner::Spawn() {
    if (!_splinePath || !_objEnemy) throw std::runtime_error("the rival spawner needs its spline path and rival template");
    if (_distance.x <= 0.0f && _distance.y <= 0.0f) throw std::runtime_error("the rival spawner's gap must be positive");
    platform::SplinePath& path = *_splinePath;
    platform::Runtime& runtime = platform::Runtime::Current();
    CameraSimpleCulling* culling = CameraSimpleCulling::Instance();

    path.Rebuild();
    const float length = static_cast<float>(path.CalculateLength());
    if (length <= 0.0f) return;
    // On a 500-unit path, a start of 50, an end margin of 25 and gaps of 10 to 20 become 0.1, a
    // limit of 0.95 and gaps of 0.02 to 0.04.
    float percent = _distanceStart / length;
    const float limit = 1.0f - _distanceEnd / length;
    const platform::vec2 gap = _distance / length;
    // Each gap is at least the smallest, which bounds the count; the count bounds a gap lost in rounding.
    constexpr int kMaxRivals = 10000;
    // Written as a negated test so that a NaN minimum is refused too.
    if (!(_distance.x > 0.0f) || _distance.y < _distance.x) {
        FailField("distance", "the gap between rivals must be a [min, max] range above 0", TypeName);
    }
    // If the margins meet or cross, the loop places nothing, so no count is needed.
    if (limit > percent && static_cast<double>(limit - percent) / gap.x > kMaxRivals) {
        FailField("distance", fmt::format("rivals at least {:g} apart on a {:g}-unit slide would be more than {}", _distance.x,
                                          length, kMaxRivals),
                  TypeName);
    }
    while (percent < limit && _spawned < kMaxRivals) {
        platform::SceneObject& rival =
            runtime.Instantiate(*_objEnemy, path.EvaluatePosition(percent), platform::IdentityRotation());
        ++_spawned;
        // The rival draws its speed before the next gap is drawn.
        if (auto* enemy = rival.GetComponent<SliderEnemy>()) enemy->Construct(path, percent);
        // Added after placing, so the first rival stands exactly at the start margin.
        percent += platform::Random::Range(gap.x, gap.y);
        if (culling) culling->Add(rival.GetTransform(), {1.0f, 1.0f});
    }
}

}  // namespace Rillway
