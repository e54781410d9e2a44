#include "spline/CubicSpeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using platform::CubicBezier;
using platform::CubicSpeed;

namespace {

// The sample table must come out bit for bit as it did from CubicBezier's own measures: every later
// position, percent and ride depends on it.
TEST(CubicSpeedTest, MeasuresExactlyAsTheCurveDoes) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-300.0, 300.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<CubicBezier> curves = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},           // a point
        {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}},         // handles on their points
        {{0, 0, 0}, {1, 2, 3}, {4, -5, 6}, {1e4, 1e-4, 7.5}},  // uneven scales
    };
    for (int i = 0; i < 200; ++i) {
        auto point = [&] { return glm::dvec3(coordinate(random), coordinate(random), coordinate(random)); };
        curves.push_back({point(), point(), point(), point()});
    }
    // Both ways of measuring four intervals at once, where this processor has them.
    using Interval = CubicSpeed::Interval;
    using Four = void (CubicSpeed::*)(Interval, Interval, Interval, Interval, double (&)[4]) const;
    std::vector<Four> fours = {&CubicSpeed::FourArcLengths, &CubicSpeed::FourArcLengthsTwoByTwo};
    if (CubicSpeed::HasAvx()) fours.push_back(&CubicSpeed::FourArcLengthsAvx);
    for (const CubicBezier& curve : curves) {
        const CubicSpeed speed(curve);
        for (int i = 0; i < 50; ++i) {
            double a = unit(random);
            double b = unit(random);
            if (i == 0) a = 0.0, b = 1.0;
            if (b < a) std::swap(a, b);
            const double middle = i % 2 == 0 ? 0.5 * (a + b) : a + (b - a) * unit(random);
            EXPECT_EQ(speed.Speed(a), glm::length(curve.Derivative(a)));
            EXPECT_EQ(speed.ArcLength(a, b), curve.ArcLength(a, b));
            // Both halves, the whole and an interval of its own, each in a lane of its own.
            const double c = unit(random);
            const double from[4] = {a, middle, a, std::min(b, c)};
            const double to[4] = {middle, b, b, std::max(b, c)};
            for (Four four : fours) {
                double lengths[4] = {-1.0, -1.0, -1.0, -1.0};
                (speed.*four)({from[0], to[0]}, {from[1], to[1]}, {from[2], to[2]}, {from[3], to[3]}, lengths);
                for (int lane = 0; lane < 4; ++lane) {
                    EXPECT_EQ(lengths[lane], curve.ArcLength(from[lane], to[lane])) << "lane " << lane;
                }
            }
        }
    }
}

}  // namespace
