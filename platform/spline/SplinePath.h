// A path through control points joined by cubic Bezier segments, and the sample table that measures it:
// evaluate, project, travel and length. A "percent" is a distance along the path over its total length,
// so percent d / L lies d world units from the start and equal steps of percent cover equal distances.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Component.h"
#include "scene/Transform.h"
#include "spline/ControlPoint.h"
#include "spline/CubicBezier.h"
#include "spline/SplineSample.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct CubicSpeed;

enum class SplineDirection { Forward, Backward };

// Segment i runs from point i through point i's tangent2 and point i+1's tangent to point i+1. Points are
// kept in the object's local space, so moving the object carries the path; queries take and give world
// space. Lengths are in world units for a uniformly scaled object (under a non-uniform scale, lengths use
// the mean scale factor and projection measures nearness in the object's own space).
//
// The sample table is rebuilt by SetPoints and Rebuild, and on creation for points read from a
// document. Queries do not allocate.
class SplinePath : public Component {
    RW_TYPE_NAME("platform.SplinePath");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // Replaces every point, given in `space` (Space::Self: the object's local space), and rebuilds.
    void SetPoints(std::vector<ControlPoint> points, Space space = Space::World);
    // Builds the sample table from the current points and sample rate, unless it was built from these
    // very points and rate already (then the table would come out the same).
    void Rebuild();

    int PointCount() const { return static_cast<int>(_points.size()); }
    // Tells the points apart: a value no other path on this thread had, which moves on whenever the
    // points are replaced, so that whoever keeps something read from them knows when to read them again.
    std::uint64_t PointsVersion() const { return _pointsVersion; }
    // Control point `index` (throws std::out_of_range past the ends), in world space by default.
    ControlPoint GetPoint(int index, Space space = Space::World) const;
    // Only its position: GetPoint(index, space).position, for the callers that read no more.
    vec3 GetPointPosition(int index, Space space = Space::World) const;

    // Samples per unit of length that the table takes at least; bends and uneven handles get more.
    // Takes effect at the next Rebuild.
    float SampleRate() const { return _sampleRate; }
    void SetSampleRate(float samplesPerUnit) { _sampleRate = samplesPerUnit; }
    int SampleCount() const;

    // The whole length, and the length between two percents (in either order), in world units.
    float CalculateLength() const;
    float CalculateLength(double fromPercent, double toPercent) const;
    // The percent at which control point `index` lies (throws std::out_of_range past the ends).
    double GetPointPercent(int index) const;

    // The path at `percent`, clamped into [0, 1]. An empty path gives its object's own placement; a path
    // of one point (or of zero length) gives its first point.
    SplineSample Evaluate(double percent) const;
    vec3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
    // The nearest point of the whole path to `worldPoint`, found on the curve itself (not only among the
    // samples), with its percent.
    SplineSample Project(const vec3& worldPoint) const;
    // Only its position: Project(worldPoint).position, for the callers that read no more.
    vec3 ProjectPosition(const vec3& worldPoint) const;
    // The percent reached by moving `distance` world units from `fromPercent`, clamped into [0, 1].
    double Travel(double fromPercent, float distance,
                  SplineDirection direction = SplineDirection::Forward) const;

    static void Describe(StructFields<SplinePath>& fields) {
        fields.Field("points", &SplinePath::_points).Field("sampleRate", &SplinePath::_sampleRate);
    }

protected:
    void OnCreate() override;

private:
    struct Sample {
        double u;         // segment index + parameter within the segment
        double distance;  // local length from the start
        vec3 position;    // local
    };
    // A node of the bounding-box tree over runs of consecutive samples, so projection can skip far runs.
    struct Node {
        vec3 min;
        vec3 max;
        int first;      // first sample
        int last;       // last sample; the chords are first..last-1
        int left = -1;  // the children's indices; -1 for a leaf
        int right = -1;
    };
    struct Refined {
        int segment;
        double t;
        double distanceSquared;
    };
    // The nearest point of the curve to a world point, and the chord of the sample polyline near it.
    struct Nearest {
        int segment;
        double t;
        int chord;
    };
    // What follows from the object's placement, worked out again only when it has moved.
    struct WorldMatrices {
        glm::mat4 localToWorld{1.0f};
        glm::mat4 worldToLocal{1.0f};
        glm::mat3 normalToWorld{1.0f};
        float scale = 1.0f;
    };

    // A parameter interval of one segment being measured: the curve's points at its ends, its arc length
    // and those of its halves, and, once it is split, where its halves are among the spans.
    struct Span {
        double a;
        double b;
        glm::dvec3 from;
        glm::dvec3 to;
        double length;
        double first;
        double second;
        int depth;
        int halves;  // -1 while unsplit
    };

    void EnsureBuilt() const;
    const WorldMatrices& World() const;
    static void SplitIntervals(const CubicBezier& curve, const CubicSpeed& speed, int firstInterval, int count,
                               int intervals, double tolerance, std::vector<Span>& spans);
    void AppendSamples(int segment, const std::vector<Span>& spans, int count);
    int BuildTree(int first, int last);
    float WorldScale() const;
    int SegmentOfChord(int chord) const;
    Refined RefineOnChord(int chord, double lambda, const glm::dvec3& target) const;
    Nearest FindNearest(const vec3& worldPoint) const;
    vec3 PositionAt(int segment, double t) const;
    static std::uint64_t NextPointsVersion();
    double DistanceAt(int segment, double t, int nearChord) const;
    SplineSample SampleAt(int segment, double t, double distance) const;
    SplineSample SinglePointSample() const;
    SplineSample EmptySample() const;

    std::vector<ControlPoint> _points;  // local space
    std::uint64_t _pointsVersion = NextPointsVersion();
    float _sampleRate = 1.0f;
    // What the table was built from.
    std::vector<ControlPoint> _builtPoints;
    float _builtSampleRate = 0.0f;

    std::vector<CubicBezier> _segments;  // local space
    std::vector<Sample> _samples;
    std::vector<Node> _tree;             // the root first
    std::vector<double> _pointDistance;  // local length at each control point
    double _length = 0.0;                // local
    bool _built = false;
    mutable WorldMatrices _world;
    mutable bool _worldKnown = false;
    mutable int _lastNearestChord = -1;  // the chord the last projection found: a bound for the next one
};

}  // namespace platform
