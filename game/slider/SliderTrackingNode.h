// Counts the control points a rider has passed: on the path by the follower's percent, in flight by
// depth (z). It reports bump peaks passed while riding and the end of the slide.
#pragma once

#include "game/track/TrackTypes.h"

#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"

#include "core/TypeName.h"
#include "spline/ControlPoint.h"
#include "spline/SplineFollower.h"

#include <span>

namespace Rillway {

class SliderTrackingNode : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SliderTrackingNode");

public:
    // The index of the next control point ahead of the rider; it only grows.
    int NodeIndex() const { return _nodeIndex; }
    // The slide's point types (TrackGenerator::TrackPointTypes) of the point just passed and of the next
    // one, the index clamped into the list.
    TrackPointType CurrentPointType() const;
    TrackPointType NextPointType() const;
    // Those two control points of the follower's path in world space, the index clamped into the path
    // (a default point when there is no path or it has no points).
    platform::ControlPoint CurrentPoint() const;
    platform::ControlPoint NextPoint() const;

    // Catches the index up with the follower's percent at once, without raising anything.
    void ForceUpdate();
    // Stops the per-frame counting.
    void Kill() { SetEnabled(false); }

    // The type at `index` clamped into [0, size − 1]; Normal for an empty list.
    static TrackPointType PointTypeAt(std::span<const TrackPointType> types, int index);

    // Raised when the follower reaches the end of its path, or when flight carries the rider past the
    // last point type.
    Callback<> OnEndReached;
    // Raised once for each bump peak the follower carries the rider past; peaks passed in flight raise
    // nothing.
    Callback<> OnPeakReached;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    // The counting runs after every per-frame update, so that it sees where the follower and the movement
    // have put the rider in this frame whatever order the rider's behaviours update in.
    void OnLateUpdate() override;

private:
    platform::ControlPoint PointAt(int index) const;
    // Whether point `index` exists on the follower's path and the follower's percent has reached it.
    bool FollowerReached(int index) const;

    platform::Ref<platform::SplineFollower> _pathFollower;
    int _endToken = 0;
    int _nodeIndex = 0;
};

}  // namespace Rillway
