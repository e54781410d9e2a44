/*
 * Advances a percent along the path each frame and places the object at the sample found there.
 * Updates, SetPercent and Restart all end in Place, which does nothing without a path that has
 * points.
 */
#include "spline/SplineFollower.h"

#include "scene/SceneObject.h"
#include "scene/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SplineFollower::OnFirstFrame() {
    // A percent set before the first frame wins over the start percent.
    if (!_percentSet) _percent = std::clamp(_startPercent, 0.0, 1.0);
    Place();
}

void SplineFollower::OnUpdate() {
    SplinePath* path = _path.Get();
    if (!_follow || !path || path->PointCount() == 0) return;
    float distance = _followSpeed * Time::DeltaTime();
    if (distance != 0.0f) {
        auto direction = distance > 0.0f ? SplineDirection::Forward : SplineDirection::Backward;
        _percent = path->Travel(_percent, std::fabs(distance), direction);
    }
    // Runs even at zero speed, so the object keeps up with a path that moves.
    Place();
    if (_percent < 1.0) {
        _endRaised = false;
    } else if (distance > 0.0f && !_endRaised) {
        // Set before raising, so a handler that calls Restart can re-arm the notification without
        // it being overwritten afterwards.
        _endRaised = true;
        onEndReached.Raise();
    }
}

void SplineFollower::SetPercent(double percent) {
    _percent = std::clamp(percent, 0.0, 1.0);
    _percentSet = true;
    if (_percent < 1.0) _endRaised = false;
    Place();
}

void SplineFollower::Restart() {
    _endRaised = false;
    SetPercent(_startPercent);
}

void SplineFollower::Place() {
    SplinePath* path = _path.Get();
    if (!path || path->PointCount() == 0) return;
    _result = path->Evaluate(_percent);
    GetTransform().SetPositionAndRotation(_result.position, LookRotation(_result.forward, _result.up));
}

}  // namespace platform
