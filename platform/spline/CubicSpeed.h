// The speed of one cubic Bezier segment and its arc length, with the differences of the control points
// taken once: the spline path's sample table measures tens of thousands of intervals of its segments.
// Every figure is exactly CubicBezier's (the same operations in the same order), only cheaper.
#pragma once

#include "spline/CubicBezier.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    // The arc lengths of [a, middle] and [middle, b] (ArcLength of each) at once, two quadratures side
    // by side; `middle` may lie anywhere between.
    void PairArcLength(double a, double middle, double b, double& first, double& second) const {
#if defined(__SSE2__)
        const __m128d from = _mm_set_pd(middle, a);
        const __m128d to = _mm_set_pd(b, middle);
        const __m128d half = _mm_mul_pd(_mm_set1_pd(0.5), _mm_sub_pd(to, from));
        const __m128d centre = _mm_mul_pd(_mm_set1_pd(0.5), _mm_add_pd(from, to));
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d three = _mm_set1_pd(3.0);
        const __m128d six = _mm_set1_pd(6.0);
        __m128d sum = _mm_setzero_pd();
        for (int i = 0; i < 5; ++i) {
            const __m128d t = _mm_add_pd(centre, _mm_mul_pd(half, _mm_set1_pd(CubicBezier::kGaussNodes[i])));
            const __m128d s = _mm_sub_pd(one, t);
            const __m128d k0 = _mm_mul_pd(_mm_mul_pd(three, s), s);
            const __m128d k1 = _mm_mul_pd(_mm_mul_pd(six, s), t);
            const __m128d k2 = _mm_mul_pd(_mm_mul_pd(three, t), t);
            const __m128d x = Combine(k0, k1, k2, d0.x, d1.x, d2.x);
            const __m128d y = Combine(k0, k1, k2, d0.y, d1.y, d2.y);
            const __m128d z = Combine(k0, k1, k2, d0.z, d1.z, d2.z);
            const __m128d squared = _mm_add_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)), _mm_mul_pd(z, z));
            sum = _mm_add_pd(sum, _mm_mul_pd(_mm_set1_pd(CubicBezier::kGaussWeights[i]), _mm_sqrt_pd(squared)));
        }
        const __m128d lengths = _mm_mul_pd(sum, half);
        first = _mm_cvtsd_f64(lengths);
        second = _mm_cvtsd_f64(_mm_unpackhi_pd(lengths, lengths));
#else
        first = ArcLength(a, middle);
        second = ArcLength(middle, b);
#endif
    }

private:
#if defined(__SSE2__)
    static __m128d Combine(__m128d k0, __m128d k1, __m128d k2, double a, double b, double c) {
        return _mm_add_pd(_mm_add_pd(_mm_mul_pd(k0, _mm_set1_pd(a)), _mm_mul_pd(k1, _mm_set1_pd(b))),
                          _mm_mul_pd(k2, _mm_set1_pd(c)));
    }
#endif
};

}  // namespace platform
