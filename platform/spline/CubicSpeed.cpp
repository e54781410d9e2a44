/*
 * Measures the arc lengths of four parameter intervals of one cubic segment together, giving each
 * interval its own vector lane. A flag set once at start-up sends each FourArcLengths call either
 * to one pass over four lanes or to two passes over two. Both run the five-node quadrature of
 * CubicSpeed::ArcLength with its operations in the same order, so the choice of path is one of
 * speed. On other processors the flag reads false and the work falls to four plain ArcLength
 * calls.
 */
#include "spline/CubicSpeed.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define RW_SPEED_X86 1
#include <immintrin.h>
#else
#define RW_SPEED_X86 0
#endif

namespace platform {
namespace {

#if RW_SPEED_X86
// Asked once, before main: a call made earlier still measures alike, only two by two.
bool DetectAvx() {
    // Fills in the processor data that the query below reads; this runs during static
    // initialization, when the runtime may not have done so yet.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}
const bool kAvx = DetectAvx();

// k0 a + k1 b + k2 c, one component of the derivative, in each lane.
__m128d Combine(__m128d k0, __m128d k1, __m128d k2, double a, double b, double c) {
    // Adds the first two products before the third, as Speed does: regrouping a floating-point sum
    // can change its last bits.
    return _mm_add_pd(_mm_add_pd(_mm_mul_pd(k0, _mm_set1_pd(a)), _mm_mul_pd(k1, _mm_set1_pd(b))),
                      _mm_mul_pd(k2, _mm_set1_pd(c)));
}

// The attribute allows AVX instructions in this function alone, so the rest of the file still runs
// on processors that have only SSE2.
__attribute__((target("avx"))) __m256d Combine(__m256d k0, __m256d k1, __m256d k2, double a, double b, double c) {
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(k0, _mm256_set1_pd(a)), _mm256_mul_pd(k1, _mm256_set1_pd(b))),
                         _mm256_mul_pd(k2, _mm256_set1_pd(c)));
}

// ArcLength of [from, to] in each of the two lanes: the very operations of CubicSpeed::ArcLength.
__m128d TwoArcLengths(const CubicSpeed& speed, __m128d from, __m128d to) {
    // Maps the rule's [-1, 1] onto the interval: [0.2, 0.6] gives half 0.2 and middle 0.4, so the
    // node at -0.538 samples t near 0.292. An empty interval such as [1, 1] has half 0 and
    // measures 0, which lets a caller fill unused lanes with it.
    const __m128d half = _mm_mul_pd(_mm_set1_pd(0.5), _mm_sub_pd(to, from));
    const __m128d middle = _mm_mul_pd(_mm_set1_pd(0.5), _mm_add_pd(from, to));
    __m128d sum = _mm_setzero_pd();
    for (int i = 0; i < 5; ++i) {
        const __m128d t = _mm_add_pd(middle, _mm_mul_pd(half, _mm_set1_pd(CubicBezier::kGaussNodes[i])));
        const __m128d s = _mm_sub_pd(_mm_set1_pd(1.0), t);
        // The derivative's weights, multiplied left to right as in Speed: (3 s) s, not 3 (s s),
        // which may round differently.
        const __m128d k0 = _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(3.0), s), s);
        const __m128d k1 = _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(6.0), s), t);
        const __m128d k2 = _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(3.0), t), t);
        const __m128d x = Combine(k0, k1, k2, speed.d0.x, speed.d1.x, speed.d2.x);
        const __m128d y = Combine(k0, k1, k2, speed.d0.y, speed.d1.y, speed.d2.y);
        const __m128d z = Combine(k0, k1, k2, speed.d0.z, speed.d1.z, speed.d2.z);
        const __m128d squared = _mm_add_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)), _mm_mul_pd(z, z));
        sum = _mm_add_pd(sum, _mm_mul_pd(_mm_set1_pd(CubicBezier::kGaussWeights[i]), _mm_sqrt_pd(squared)));
    }
    return _mm_mul_pd(sum, half);
}
#endif

}  // namespace

bool CubicSpeed::HasAvx() {
#if RW_SPEED_X86
    return kAvx;
#else
    return false;
#endif
}

void CubicSpeed::FourArcLengths(Interval first, Interval second, Interval third, Interval fourth,
                                double (&lengths)[4]) const {
    if (HasAvx()) {
        FourArcLengthsAvx(first, second, third, fourth, lengths);
    } else {
        FourArcLengthsTwoByTwo(first, second, third, fourth, lengths);
    }
}

void CubicSpeed::FourArcLengthsTwoByTwo(Interval first, Interval second, Interval third, Interval fourth,
                                        double (&lengths)[4]) const {
#if RW_SPEED_X86
    // _mm_set_pd takes the high lane first, so the second interval is passed before the first and
    // the results are stored in argument order. The unaligned store is needed because an array of
    // doubles promises only 8-byte alignment.
    _mm_storeu_pd(&lengths[0],
                  TwoArcLengths(*this, _mm_set_pd(second.from, first.from), _mm_set_pd(second.to, first.to)));
    _mm_storeu_pd(&lengths[2],
                  TwoArcLengths(*this, _mm_set_pd(fourth.from, third.from), _mm_set_pd(fourth.to, third.to)));
#else
    lengths[0] = ArcLength(first.from, first.to);
    lengths[1] = ArcLength(second.from, second.to);
    lengths[2] = ArcLength(third.from, third.to);
    lengths[3] = ArcLength(fourth.from, fourth.to);
#endif
}

// Without FMA, so that every product is rounded on its own as in ArcLength.
#if RW_SPEED_X86
__attribute__((target("avx")))
#endif
void CubicSpeed::FourArcLengthsAvx(Interval first, Interval second, Interval third, Interval fourth,
                                   double (&lengths)[4]) const {
#if RW_SPEED_X86
    // Highest lane first again: the first interval sits in lane 0 and ends up in lengths[0].
    const __m256d start = _mm256_set_pd(fourth.from, third.from, second.from, first.from);
    const __m256d end = _mm256_set_pd(fourth.to, third.to, second.to, first.to);
    const __m256d half = _mm256_mul_pd(_mm256_set1_pd(0.5), _mm256_sub_pd(end, start));
    const __m256d middle = _mm256_mul_pd(_mm256_set1_pd(0.5), _mm256_add_pd(start, end));
    __m256d sum = _mm256_setzero_pd();
    for (int i = 0; i < 5; ++i) {
        const __m256d t = _mm256_add_pd(middle, _mm256_mul_pd(half, _mm256_set1_pd(CubicBezier::kGaussNodes[i])));
        const __m256d s = _mm256_sub_pd(_mm256_set1_pd(1.0), t);
        const __m256d k0 = _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(3.0), s), s);
        const __m256d k1 = _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(6.0), s), t);
        const __m256d k2 = _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(3.0), t), t);
        const __m256d x = Combine(k0, k1, k2, d0.x, d1.x, d2.x);
        const __m256d y = Combine(k0, k1, k2, d0.y, d1.y, d2.y);
        const __m256d z = Combine(k0, k1, k2, d0.z, d1.z, d2.z);
        const __m256d squared =
            _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, x), _mm256_mul_pd(y, y)), _mm256_mul_pd(z, z));
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(CubicBezier::kGaussWeights[i]), _mm256_sqrt_pd(squared)));
    }
    _mm256_storeu_pd(lengths, _mm256_mul_pd(sum, half));
#else
    // Keeps the function defined and its results right on processors without these instructions.
    FourArcLengthsTwoByTwo(first, second, third, fourth, lengths);
#endif
}

}  // namespace platform
