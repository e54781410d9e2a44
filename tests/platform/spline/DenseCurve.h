// Test reference for spline paths: the same Bezier segments walked in many small straight steps, for
// lengths, positions at a distance and nearest points by brute force; and a few paths to measure.
#pragma once

#include "spline/ControlPoint.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace spline_testing {

using platform::ControlPoint;
using platform::vec3;

class DenseCurve {
public:
    explicit DenseCurve(const std::vector<ControlPoint>& points, int stepsPerSegment = 4000) {
        if (points.empty()) return;
        _points.push_back(points[0].position);
        _distances.push_back(0.0);
        _pointDistances.push_back(0.0);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const vec3 p0 = points[i].position, p1 = points[i].tangent2, p2 = points[i + 1].tangent,
                       p3 = points[i + 1].position;
            for (int step = 1; step <= stepsPerSegment; ++step) {
                float t = static_cast<float>(step) / stepsPerSegment, s = 1.0f - t;
                vec3 p = s * s * s * p0 + 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t * p3;
                _distances.push_back(_distances.back() + glm::length(p - _points.back()));
                _points.push_back(p);
            }
            _pointDistances.push_back(_distances.back());
        }
    }

    double Length() const { return _distances.back(); }
    double DistanceOfPoint(std::size_t index) const { return _pointDistances[index]; }

    vec3 PointAtDistance(double distance) const {
        for (std::size_t k = 1; k < _points.size(); ++k) {
            if (_distances[k] >= distance) {
                double span = _distances[k] - _distances[k - 1];
                float lambda = span > 0.0 ? static_cast<float>((distance - _distances[k - 1]) / span) : 0.0f;
                return _points[k - 1] + (_points[k] - _points[k - 1]) * lambda;
            }
        }
        return _points.back();
    }

    // The smallest distance from `target` to the curve.
    float NearestDistance(const vec3& target) const {
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t k = 1; k < _points.size(); ++k) {
            vec3 ab = _points[k] - _points[k - 1];
            float lengthSquared = glm::dot(ab, ab);
            float lambda = lengthSquared > 0.0f
                               ? glm::clamp(glm::dot(target - _points[k - 1], ab) / lengthSquared, 0.0f, 1.0f)
                               : 0.0f;
            best = std::min(best, glm::length(_points[k - 1] + ab * lambda - target));
        }
        return best;
    }

private:
    std::vector<vec3> _points;
    std::vector<double> _distances;
    std::vector<double> _pointDistances;
};

inline ControlPoint Point(vec3 position, vec3 tangent, vec3 tangent2,
                          ControlPoint::Kind kind = ControlPoint::Kind::Broken) {
    ControlPoint point;
    point.position = position;
    point.tangent = tangent;
    point.tangent2 = tangent2;
    point.type = kind;
    return point;
}

// From the origin along +z, turning a quarter circle of `radius` to head along +x.
inline std::vector<ControlPoint> QuarterCircle(float radius) {
    const float handle = 0.5522847498f * radius;
    return {Point({0, 0, 0}, {0, 0, -handle}, {0, 0, handle}),
            Point({radius, 0, radius}, {radius - handle, 0, radius}, {radius + handle, 0, radius})};
}

// A slide-like path: bends both ways, climbs and drops, a sharp corner, uneven handles and one handle
// lying on its point (where the curve starts from rest).
inline std::vector<ControlPoint> Winding() {
    return {Point({0, 0, 0}, {0, 0, 0}, {0, 0, 0}),          Point({2, 1, 8}, {0, 1, 5}, {4, 1, 11}),
            Point({-3, -2, 16}, {-1, -1, 14}, {-6, -3, 19}),  // uneven: 2.4 in, 4.4 out
            Point({0, -2, 24}, {-2, -2, 23}, {3, -1, 24}),    // corner: turns about 90 degrees
            Point({4, -4, 33}, {4, -3, 29}, {4, -5, 37}),    Point({4, -6, 40}, {4, -6, 39}, {4, -6, 41})};
}

}  // namespace spline_testing
