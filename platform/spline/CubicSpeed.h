// The speed of one cubic Bezier segment and its arc length, with the differences of the control points
// taken once: the spline path's sample table measures tens of thousands of intervals of its segments.
// Every figure is exactly CubicBezier's (the same operations in the same order), only cheaper.
#pragma once

#include "spline/CubicBezier.h"

#include <cmath>

namespace platform {

struct CubicSpeed {
    glm::dvec3 d0, d1, d2;

    explicit CubicSpeed(const CubicBezier& curve)
        : d0(curve.p1 - curve.p0), d1(curve.p2 - curve.p1), d2(curve.p3 - curve.p2) {}

    // The length of the curve's derivative at t.
    double Speed(double t) const {
        double s = 1.0 - t;
        double k0 = 3.0 * s * s;
        double k1 = 6.0 * s * t;
        double k2 = 3.0 * t * t;
        double x = k0 * d0.x + k1 * d1.x + k2 * d2.x;
        double y = k0 * d0.y + k1 * d1.y + k2 * d2.y;
        double z = k0 * d0.z + k1 * d1.z + k2 * d2.z;
        return std::sqrt(x * x + y * y + z * z);
    }

    // CubicBezier::ArcLength(a, b).
    double ArcLength(double a, double b) const {
        double half = 0.5 * (b - a);
        double middle = 0.5 * (a + b);
        double sum = 0.0;
        for (int i = 0; i < 5; ++i) sum += CubicBezier::kGaussWeights[i] * Speed(middle + half * CubicBezier::kGaussNodes[i]);
        return sum * half;
    }

    // A parameter interval [from, to].
    struct Interval {
        double from;
        double to;
    };
    // The ArcLength of four intervals at once, four quadratures side by side: with AVX where the
    // processor has it, else two by two. The intervals come by value, in registers.
    void FourArcLengths(Interval first, Interval second, Interval third, Interval fourth, double (&lengths)[4]) const;

    // The two ways FourArcLengths works, for tests; the AVX one only where HasAvx().
    void FourArcLengthsTwoByTwo(Interval first, Interval second, Interval third, Interval fourth,
                                double (&lengths)[4]) const;
    void FourArcLengthsAvx(Interval first, Interval second, Interval third, Interval fourth,
                           double (&lengths)[4]) const;
    static bool HasAvx();
};

}  // namespace platform
