#include "game/track/TrackData.h"

#include "game/track/SlideMesh.h"

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "spline/SplinePath.h"

namespace Rillway {

void TrackData::OnEnabled() {
    if (_mesh || _controlPoints.size() < 2) return;
    // The piece's own path, on an object outside every live scene, to sweep the channel along.
    platform::Scene scratch("Slide piece", -1, platform::Scene::Kind::TemplateHolder);
    auto& path = scratch.NewObject("Path").AddComponent<platform::SplinePath>();
    path.SetPoints(_controlPoints, platform::Space::Self);
    const float length = path.CalculateLength();
    _mesh = std::make_shared<const platform::Mesh>(SweepHalfPipe(
        [&path, length](float distance) {
            platform::SplineSample sample = path.Evaluate(static_cast<double>(distance / length));
            return SlideFrame{sample.position, sample.forward, sample.up};
        },
        length));
}

}  // namespace Rillway
