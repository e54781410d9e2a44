/*
 * Checks the curve on its own, without clips or objects: how a property path is parsed into a
 * property and a range of channels, how a key's mode and ease shape the segment that follows it,
 * and which keys the constructor refuses. Curves are built in code and sampled with Evaluate,
 * which writes one float per channel into the caller's buffer. Two small helpers cover the
 * single-channel case.
 */
#include "anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// For single-channel curves only: Evaluate writes as many floats as the curve has channels, and
// there is room for one here. The -1 would show up in a check if nothing were written.
float At(const AnimationCurve& curve, float time) {
    float value = -1.0f;
    curve.Evaluate(time, &value);
    return value;
}

Keyframe Key(float time, float value, KeyMode mode = KeyMode::Linear, Ease ease = Ease::Linear) {
    return Keyframe{time, KeyValue{value}, mode, ease};
}

// A path gives the first channel and the count, so "color.a" and "alpha" both mean one channel
// from index 3. A suffix must suit its property: x is refused on a color, z on the two-channel
// anchoredPosition, and a dot with nothing after it is refused too.
TEST(AnimationCurveTest, PropertyPathsNameAPropertyAndItsChannels) {
    struct Case {
        std::string text;
        bool valid;
        AnimatedProperty property;
        int first;
        int count;
    };
    const Case cases[] = {
        {"localPosition", true, AnimatedProperty::LocalPosition, 0, 3},
        {"localPosition.y", true, AnimatedProperty::LocalPosition, 1, 1},
        {"localEulerAngles.z", true, AnimatedProperty::LocalEulerAngles, 2, 1},
        {"localScale", true, AnimatedProperty::LocalScale, 0, 3},
        {"groupAlpha", true, AnimatedProperty::GroupAlpha, 0, 1},
        {"color", true, AnimatedProperty::Color, 0, 4},
        {"color.a", true, AnimatedProperty::Color, 3, 1},
        {"alpha", true, AnimatedProperty::Color, 3, 1},
        {"anchoredPosition.x", true, AnimatedProperty::AnchoredPosition, 0, 1},
        {"active", true, AnimatedProperty::Active, 0, 1},
        {"localScale.w", false, {}, 0, 0},
        {"anchoredPosition.z", false, {}, 0, 0},
        {"color.x", false, {}, 0, 0},
        {"localPosition.", false, {}, 0, 0},
        {"position", false, {}, 0, 0},
        {"", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        auto parsed = ParsePropertyPath(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        // An invalid path leaves the optional empty, so there is nothing to dereference below.
        if (!c.valid) continue;
        EXPECT_EQ(parsed->property, c.property) << c.text;
        EXPECT_EQ(parsed->first, c.first) << c.text;
        EXPECT_EQ(parsed->count, c.count) << c.text;
    }
}

// Time 1.5 is a quarter of the way from 1 to 3. Linear gives 8 * 0.25 = 2; Flat gives 3u² - 2u³ =
// 0.1875 - 0.03125 = 0.15625 of the way. InQuad at the middle gives 0.5² * 8 = 2.
TEST(AnimationCurveTest, EachKeyModeShapesTheSegmentAfterIt) {
    struct Case {
        const char* what;
        KeyMode mode;
        Ease ease;
        float time;
        float expected;
    };
    // From 0 at t=1 to 8 at t=3, the end keys held outside.
    const Case cases[] = {
        {"before the first key", KeyMode::Linear, Ease::Linear, 0.0f, 0.0f},
        {"after the last key", KeyMode::Linear, Ease::Linear, 5.0f, 8.0f},
        {"linear at a quarter", KeyMode::Linear, Ease::Linear, 1.5f, 2.0f},
        {"eased at the middle", KeyMode::Linear, Ease::InQuad, 2.0f, 2.0f},
        {"constant just before the next key", KeyMode::Constant, Ease::Linear, 2.99f, 0.0f},
        {"constant on the next key", KeyMode::Constant, Ease::Linear, 3.0f, 8.0f},
        {"flat at the middle", KeyMode::Flat, Ease::Linear, 2.0f, 4.0f},
        {"flat at a quarter", KeyMode::Flat, Ease::Linear, 1.5f, 8.0f * 0.15625f},
        {"smooth between end keys is flat", KeyMode::Smooth, Ease::Linear, 1.5f, 8.0f * 0.15625f},
    };
    for (const Case& c : cases) {
        // Only the first key gets the mode and ease under test; the second stays linear, which
        // shows that a segment is shaped by the key it starts from.
        AnimationCurve curve("", "groupAlpha", {Key(1.0f, 0.0f, c.mode, c.ease), Key(3.0f, 8.0f)});
        EXPECT_NEAR(At(curve, c.time), c.expected, 1e-4f) << c.what;
    }
}

TEST(AnimationCurveTest, SmoothKeysPassThroughWithoutAKink) {
    // 0 -> 1 -> 4: a linear curve bends at the middle key, a smooth one does not.
    auto make = [](KeyMode mode) {
        return AnimationCurve("", "groupAlpha",
                              {Key(0.0f, 0.0f, mode), Key(1.0f, 1.0f, mode), Key(2.0f, 4.0f, mode)});
    };
    // Slopes are measured by one-sided differences, so they are off by an amount that grows with
    // h. From 1 to 4 the smooth curve starts as 1 + 2u + 5u², which gives 2.005 instead of 2,
    // hence the tolerance of 0.02. A much smaller h would drown in float rounding.
    const float h = 1e-3f;
    auto slopes = [&](const AnimationCurve& curve) {
        return std::pair{(At(curve, 1.0f) - At(curve, 1.0f - h)) / h,
                         (At(curve, 1.0f + h) - At(curve, 1.0f)) / h};
    };
    AnimationCurve smooth = make(KeyMode::Smooth);
    EXPECT_FLOAT_EQ(At(smooth, 1.0f), 1.0f);
    auto [smoothIn, smoothOut] = slopes(smooth);
    EXPECT_NEAR(smoothIn, 2.0f, 0.02f) << "the slope between the neighbours, (4 - 0) / 2";
    EXPECT_NEAR(smoothOut, 2.0f, 0.02f);
    auto [linearIn, linearOut] = slopes(make(KeyMode::Linear));
    EXPECT_NEAR(linearIn, 1.0f, 0.01f);
    EXPECT_NEAR(linearOut, 3.0f, 0.01f);
}

// Time 0.5 is a quarter of the segment: 0 to 4 gives 1, and -2 to 2 gives -1. The middle channel
// is equal in both keys and must stay at 10.
TEST(AnimationCurveTest, VectorsAreEvaluatedPerChannel) {
    AnimationCurve curve(
        "Body", "localPosition",
        {Keyframe{0.0f, KeyValue{0.0f, 10.0f, -2.0f}}, Keyframe{2.0f, KeyValue{4.0f, 10.0f, 2.0f}}});
    float out[3] = {};
    curve.Evaluate(0.5f, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 10.0f);
    EXPECT_FLOAT_EQ(out[2], -1.0f);
}

// The constructor throws, so a curve that exists has at least one key, its times do not run
// backwards, and its keys have the width the property needs. Each call breaks just one of these
// rules or names an unknown property.
TEST(AnimationCurveTest, RejectsKeysThatDoNotFitTheProperty) {
    EXPECT_THROW(AnimationCurve("", "localPosition", {Key(0.0f, 1.0f)}), std::invalid_argument)
        << "one value for three";
    EXPECT_THROW(AnimationCurve("", "groupAlpha", {Key(1.0f, 0.0f), Key(0.5f, 1.0f)}), std::invalid_argument)
        << "keys out of order";
    EXPECT_THROW(AnimationCurve("", "groupAlpha", {}), std::invalid_argument) << "no keys";
    EXPECT_THROW(AnimationCurve("", "glow", {Key(0.0f, 1.0f)}), std::invalid_argument);
}

}  // namespace
