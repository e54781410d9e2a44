// The maths of one cubic Bezier segment in double precision: point, first and second derivatives,
// and arc length over a parameter interval. Used by the spline path's sample table.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct CubicBezier {
    // The five-point Gauss-Legendre rule on [-1, 1].
    static constexpr double kGaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                              0.9061798459386640};
    static constexpr double kGaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                                0.2369268850561891, 0.2369268850561891};

    glm::dvec3 p0, p1, p2, p3;

    glm::dvec3 Point(double t) const {
        double s = 1.0 - t;
        return (s * s * s) * p0 + (3.0 * s * s * t) * p1 + (3.0 * s * t * t) * p2 + (t * t * t) * p3;
    }
    glm::dvec3 Derivative(double t) const {
        double s = 1.0 - t;
        return (3.0 * s * s) * (p1 - p0) + (6.0 * s * t) * (p2 - p1) + (3.0 * t * t) * (p3 - p2);
    }
    glm::dvec3 SecondDerivative(double t) const {
        return (6.0 * (1.0 - t)) * (p2 - 2.0 * p1 + p0) + (6.0 * t) * (p3 - 2.0 * p2 + p1);
    }
    // The length of the control polygon: never shorter than the curve.
    double PolygonLength() const {
        return glm::length(p1 - p0) + glm::length(p2 - p1) + glm::length(p3 - p2);
    }
    // Arc length from a to b by five-point Gauss-Legendre quadrature of the speed.
    double ArcLength(double a, double b) const {
        double half = 0.5 * (b - a);
        double middle = 0.5 * (a + b);
        double sum = 0.0;
        for (int i = 0; i < 5; ++i) sum += kGaussWeights[i] * glm::length(Derivative(middle + half * kGaussNodes[i]));
        return sum * half;
    }
};

}  // namespace platform
