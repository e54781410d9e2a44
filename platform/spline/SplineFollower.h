// Moves its object along a spline path at a speed in world units per second, placing it on the path
// and turning it to face along it with the path's up, and tells once when it reaches the end.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Event.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "spline/SplinePath.h"

#include <string_view>

namespace platform {

class SplineFollower : public Behaviour {
    RW_TYPE_NAME("platform.SplineFollower");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    SplinePath* Path() const { return _path.Get(); }
    void SetPath(SplinePath* path) { _path = path; }

    // While on, every frame moves by FollowSpeed() x the scaled frame time along the path and places
    // the object. A negative speed moves backwards, down to the start.
    bool Follow() const { return _follow; }
    void SetFollow(bool follow) { _follow = follow; }
    float FollowSpeed() const { return _followSpeed; }
    void SetFollowSpeed(float unitsPerSecond) { _followSpeed = unitsPerSecond; }

    // Where the first frame puts the follower unless a percent was set before, and where Restart goes.
    double StartPercent() const { return _startPercent; }
    void SetStartPercent(double percent) { _startPercent = percent; }

    double Percent() const { return _percent; }
    // Moves to `percent` (clamped into [0, 1]) and places the object there at once.
    void SetPercent(double percent);
    // Back to the start percent, placed there, with the end notification armed again.
    void Restart();
    // The path sample at the current percent, as of the last placement.
    const SplineSample& Result() const { return _result; }

    // Raised once when moving forward brings the percent to 1; armed again once the percent is below 1.
    Event<> onEndReached;

    static void Describe(StructFields<SplineFollower>& fields) {
        fields.Field("path", &SplineFollower::_path)
            .Field("follow", &SplineFollower::_follow)
            .Field("followSpeed", &SplineFollower::_followSpeed)
            .Field("startPercent", &SplineFollower::_startPercent);
    }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Place();

    Ref<SplinePath> _path;
    bool _follow = true;
    float _followSpeed = 0.0f;
    double _startPercent = 0.0;

    double _percent = 0.0;
    bool _percentSet = false;
    bool _endRaised = false;
    SplineSample _result;
};

}  // namespace platform
