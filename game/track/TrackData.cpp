/*
 * Checks an authored slide piece and sweeps a mesh for one that has none. Both jobs lay the
 * control points on a temporary spline in a scratch scene, so the length that is checked is
 * measured the same way as the one that is swept.
 */
#include "game/track/TrackData.h"

#include "game/track/SlideMesh.h"

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "spline/SplinePath.h"

#include <fmt/format.h>

#include <cmath>

namespace Rillway {
namespace {

// The piece's own path, on an object outside every live scene.
platform::SplinePath& PiecePath(platform::Scene& scratch, const std::vector<platform::ControlPoint>& points) {
    // The path belongs to the scratch scene, so the returned reference must not outlive it.
    auto& path = scratch.NewObject("Path").AddComponent<platform::SplinePath>();
    path.SetPoints(points, platform::Space::Self);
    return path;
}

}  // namespace

void TrackData::CheckFields(platform::FieldChecks& checks) const {
    const std::size_t count = _controlPoints.size();
    checks.Require(count >= 2, "controlPoints",
                   fmt::format("a slide piece needs at least two control points, got {}", count));
    checks.Require(count <= MaxControlPoints, "controlPoints",
                   fmt::format("a slide piece has at most {} control points, got {}", MaxControlPoints, count));
    // This is the straight z extent; a curved path through the same points is longer, which is why
    // it is measured separately below.
    const float length = Length();
    checks.Require(length > 0.0f, fmt::format("controlPoints[{}].position", count - 1),
                   fmt::format("the last point's z is the piece's length and must be above 0, got {:g}", length));
    platform::Scene scratch("Slide piece", -1, platform::Scene::Kind::TemplateHolder);
    const float pathLength = PiecePath(scratch, _controlPoints).CalculateLength();
    checks.Require(std::isfinite(pathLength) && pathLength <= MaxPathLength, "controlPoints",
                   fmt::format("the piece's path is {:g} units long, more than the {:g} a piece may be", pathLength,
                               MaxPathLength));
}

void TrackData::OnEnabled() {
    // An existing mesh is kept, so a second call changes nothing.
    if (_mesh || _controlPoints.size() < 2) return;
    // The channel is swept along the piece's own path.
    platform::Scene scratch("Slide piece", -1, platform::Scene::Kind::TemplateHolder);
    auto& path = PiecePath(scratch, _controlPoints);
    const float length = path.CalculateLength();
    // The sweep calls the lambda only before it returns, so capturing the local path by reference
    // works.
    _mesh = std::make_shared<const platform::Mesh>(SweepHalfPipe(
        [&path, length](float distance) {
            // Maps distance to a fraction: 10 on a path of 40 gives 0.25. A zero length never gets
            // here, because the sweep returns an empty mesh first.
            platform::SplineSample sample = path.Evaluate(static_cast<double>(distance / length));
            return SlideFrame{sample.position, sample.forward, sample.up};
        },
        length));
}

}  // namespace Rillway
