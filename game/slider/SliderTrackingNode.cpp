/*
 * Keeps one index, the next control point ahead, and moves it from two sources: the follower's
 * percent while it follows, the rider's z while it does not. The same index reads both the
 * generator's point types and the follower's path points, so those two lists have to run in the
 * same order. OnLateUpdate drives the counting and raises the events, while ForceUpdate only moves
 * the index.
 */
#include "game/slider/SliderTrackingNode.h"

#include "game/track/TrackGenerator.h"

#include <algorithm>

namespace Rillway {

TrackPointType SliderTrackingNode::PointTypeAt(std::span<const TrackPointType> types, int index) {
    if (types.empty()) return TrackPointType::Normal;
    const int last = static_cast<int>(types.size()) - 1;
    return types[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Before the first point is passed the index is 0, so -1 is clamped to 0 and this gives the same
// type as NextPointType.
TrackPointType SliderTrackingNode::CurrentPointType() const {
    return PointTypeAt(TrackGenerator::TrackPointTypes(), _nodeIndex - 1);
}

TrackPointType SliderTrackingNode::NextPointType() const {
    return PointTypeAt(TrackGenerator::TrackPointTypes(), _nodeIndex);
}

platform::ControlPoint SliderTrackingNode::PointAt(int index) const {
    const platform::SplineFollower* follower = _pathFollower.Get();
    const platform::SplinePath* path = follower ? follower->Path() : nullptr;
    if (!path || path->PointCount() == 0) return {};
    return path->GetPoint(std::clamp(index, 0, path->PointCount() - 1), platform::Space::World);
}

platform::ControlPoint SliderTrackingNode::CurrentPoint() const {
    return PointAt(_nodeIndex - 1);
}

platform::ControlPoint SliderTrackingNode::NextPoint() const {
    return PointAt(_nodeIndex);
}

// False past the last point, which is also what ends the loop in ForceUpdate.
bool SliderTrackingNode::FollowerReached(int index) const {
    const platform::SplineFollower* follower = _pathFollower.Get();
    const platform::SplinePath* path = follower ? follower->Path() : nullptr;
    if (!path || index >= path->PointCount()) return false;
    return follower->Percent() >= path->GetPointPercent(index);
}

void SliderTrackingNode::ForceUpdate() {
    while (FollowerReached(_nodeIndex)) ++_nodeIndex;
}

void SliderTrackingNode::OnCreate() {
    _pathFollower = GetComponent<platform::SplineFollower>();
    if (platform::SplineFollower* follower = _pathFollower.Get()) {
        _endToken = follower->onEndReached.Subscribe([this] { OnEndReached(); });
    }
}

// The subscribed lambda holds this object's pointer, so it must not outlive the object.
void SliderTrackingNode::OnDestroyed() {
    if (platform::SplineFollower* follower = _pathFollower.Get())
        follower->onEndReached.Unsubscribe(_endToken);
}

void SliderTrackingNode::OnLateUpdate() {
    const platform::SplineFollower* follower = _pathFollower.Get();
    const platform::SplinePath* path = follower ? follower->Path() : nullptr;
    if (!path) return;

    if (follower->Follow()) {
        // At most one point per frame; a second one passed in the same frame is counted in the next.
        if (FollowerReached(_nodeIndex)) {
            // The index moves first because CurrentPointType looks one behind it: going from 4 to
            // 5 makes it read type 4, the point just passed.
            ++_nodeIndex;
            if (CurrentPointType() == TrackPointType::BumpPeak) OnPeakReached();
        }
        return;
    }

    // In flight the follower holds still while the movement carries the rider ahead: count by depth.
    // Past the path's last point there is nothing left to count.
    if (_nodeIndex >= path->PointCount()) return;
    if (CacheTransform().Position().z < path->GetPointPosition(_nodeIndex, platform::Space::World).z) return;
    ++_nodeIndex;
    const int typeCount = static_cast<int>(TrackGenerator::TrackPointTypes().size());
    // Equality rather than >= raises this once, since the index keeps growing while the path has
    // more points.
    if (_nodeIndex == typeCount) OnEndReached();
}

}  // namespace Rillway
