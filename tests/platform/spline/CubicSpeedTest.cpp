#include "spline/CubicSpeed.h"

#include <gtest/gtest.h>

#include <random>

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
            double first = -1.0;
            double second = -1.0;
            speed.PairArcLength(a, middle, b, first, second);
            EXPECT_EQ(first, curve.ArcLength(a, middle));
            EXPECT_EQ(second, curve.ArcLength(middle, b));
        }
    }
}

}  // namespace
