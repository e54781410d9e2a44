/*
 * Checks vector conversion, rotation and angle-to-direction helpers against hand-worked results,
 * where positive angles turn counter-clockwise from the x axis.
 */
#include "framework/util/VectorExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

using platform::vec2;
using platform::vec3;
using Vectors = Halcor::VectorExtensions;

namespace {

// Compares component by component with a tolerance of 1e-5, because sine and cosine round; the
// tolerance is built in the argument's own type, so it serves both vec2 and vec3.
MATCHER_P(Near, expected, "") {
    return glm::all(glm::lessThanEqual(glm::abs(arg - expected), std::remove_cvref_t<arg_type>(1e-5f)));
}

TEST(VectorExtensionsTest, ConversionsAndRotations) {
    EXPECT_EQ(Vectors::ToVec3(glm::ivec2(3, -4)), vec3(3.0f, -4.0f, 0.0f));

    EXPECT_THAT(Vectors::Rotate(vec2(1, 0), 90.0f), Near(vec2(0, 1))) << "counter-clockwise";
    EXPECT_THAT(Vectors::Rotate(vec2(1, 2), -90.0f), Near(vec2(2, -1)));
    EXPECT_THAT(Vectors::RotateRadians(vec2(1, 2), std::numbers::pi_v<float>), Near(vec2(-1, -2)));

    EXPECT_THAT(Vectors::RadianToVec3(std::numbers::pi_v<float> / 2.0f), Near(vec3(0, 1, 0)));
    EXPECT_THAT(Vectors::DegreeToVec3(180.0f), Near(vec3(-1, 0, 0)));
    EXPECT_THAT(Vectors::DegreeToVec3(60.0f), Near(vec3(0.5f, std::sqrt(3.0f) / 2.0f, 0)));
}

}  // namespace
