#include "game/track/TrackEnemySpawner.h"

#include "game/slider/SliderEnemy.h"
#include "game/track/CameraSimpleCulling.h"

#include "core/Random.h"
#include "scene/Runtime.h"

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
    float percent = _distanceStart / length;
    const float limit = 1.0f - _distanceEnd / length;
    const platform::vec2 gap = _distance / length;
    while (percent < limit) {
        platform::SceneObject& rival =
            runtime.Instantiate(*_objEnemy, path.EvaluatePosition(percent), platform::IdentityRotation());
        ++_spawned;
        // The rival draws its speed before the next gap is drawn.
        if (auto* enemy = rival.GetComponent<SliderEnemy>()) enemy->Construct(path, percent);
        percent += platform::Random::Range(gap.x, gap.y);
        if (culling) culling->Add(rival.GetTransform(), {1.0f, 1.0f});
    }
}

}  // namespace Rillway
