/*
 * Checks single tweens: the values they write, when they begin, which clock they follow, and the
 * shortcuts that move transforms. Tests make tweens on local or fixture values, step
 * quarter-second frames and compare each value with the eased fraction of the time played. Those
 * about clocks change the global time scale between frames, so the same tween is seen both
 * standing and moving.
 */
#include "TweenFixture.h"

#include "scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

using platform::Color;
using platform::Ease;
using platform::Tweens;
using platform::vec2;
using platform::vec3;

namespace tween_test {
namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MovesAlongItsDurationAndEndsExactlyOnTheEndValue) {
    auto tween = FloatTo(0.3f, 1.0f);
    for (float expected : {0.075f, 0.15f, 0.225f}) {
        Frames(1);
        EXPECT_FLOAT_EQ(value, expected);
        EXPECT_FALSE(tween.IsComplete());
    }
    Frames(1);
    // Compared exactly, unlike the steps before it: the last write must be the end value itself,
    // not a blend that comes close.
    EXPECT_EQ(value, 0.3f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, UsesTheDefaultEaseUnlessOneIsSet) {
    auto outQuad = Tweens::Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; });
    Frames(2);
    // The default here is an ease out: 1 - (1 - 0.5) squared is 0.75 half way. With InQuad as the
    // default, the next tween gives 0.5 squared, 0.25.
    EXPECT_FLOAT_EQ(value, 0.75f);

    Tweens::SetDefaultEase(Ease::InQuad);
    float second = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { second = v; });
    Frames(2);
    EXPECT_FLOAT_EQ(second, 0.25f);
    EXPECT_FALSE(outQuad.IsActive());
}

TEST_F(TweenTest, EveryValueKindBlendsHalfWay) {
    int count = 0;
    int tie = 0;
    vec2 flat{0.0f};
    vec3 point{0.0f};
    Color colour = Color::Black();
    platform::quat turn = platform::IdentityRotation();
    // Set before the tweens are made, so that half the time is also half the way for every kind
    // below.
    Tweens::SetDefaultEase(Ease::Linear);
    Tweens::Value(0, 10, 1.0f, [&](int v) { count = v; });
    Tweens::Value(0, 5, 1.0f, [&](int v) { tie = v; });
    Tweens::To([&] { return flat; }, [&](const vec2& v) { flat = v; }, vec2(2.0f, -4.0f), 1.0f);
    Tweens::To([&] { return point; }, [&](const vec3& v) { point = v; }, vec3(2.0f, 4.0f, 6.0f), 1.0f);
    Tweens::To([&] { return colour; }, [&](const Color& v) { colour = v; }, Color{1.0f, 0.5f, 0.0f, 0.0f},
               1.0f);
    Tweens::To([&] { return turn; }, [&](const platform::quat& v) { turn = v; },
               platform::EulerToRotation({0.0f, 90.0f, 0.0f}), 1.0f);
    Frames(2);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(tie, 2);  // 2.5 rounds to the even neighbour
    EXPECT_EQ(flat, vec2(1.0f, -2.0f));
    EXPECT_EQ(point, vec3(1.0f, 2.0f, 3.0f));
    // Alpha blends like the other channels: black starts opaque at 1 and the target has 0, which
    // gives 0.5.
    EXPECT_EQ(colour, (Color{0.5f, 0.25f, 0.0f, 0.5f}));
    EXPECT_NEAR(platform::AngleBetween(turn, platform::EulerToRotation({0.0f, 45.0f, 0.0f})), 0.0f, 0.01f);
}

TEST_F(TweenTest, ReadsItsStartWhenItBeginsNotWhenMade) {
    FloatTo(8.0f, 1.0f);
    // Changed after the tween was made but before its first step. Half way from 4 to 8 is 6; a
    // start of 0 would give 4.
    value = 4.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenTest, ATweenMadeDuringTheTweenUpdateStartsOnTheNextOne) {
    float second = 0.0f;
    FloatTo(1.0f, 0.25f).OnComplete([&] {
        Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(second, 0.0f);
    // The finished tween has been removed and the new one is already counted, though it has not
    // had a step.
    EXPECT_EQ(Engine().Count(), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheRestOfTheFrameCarriesOn) {
    int writes = 0;
    Tweens::To([this] { return value; },
               [&](float v) {
                   value = v;
                   ++writes;
               },
               10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.4f);
    // The first 0.25 seconds lie within the delay, so not even the start value is written. After
    // five frames 1.25 - 0.4 = 0.85 seconds have played, giving 8.5. The comparisons allow a small
    // error because 0.4 is not exact in binary.
    Frames(1);
    EXPECT_EQ(writes, 0);
    Frames(1);  // 0.1 s past the delay
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    Frames(3);
    EXPECT_NEAR(value, 8.5f, 1e-5f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroWhileUnscaledOnesGoOn) {
    float real = 0.0f;
    FloatTo(1.0f, 1.0f);
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaledTime();
    platform::Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    platform::Time::SetTimeScale(0.5f);
    // At half scale two frames add 0.25 seconds to the scaled tween, which had not moved before.
    // The unscaled one gets the full half second and reaches its end.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

// A step whose clock did not move runs nothing: a setter that draws something new at every step (a
// shake) would otherwise go on drawing through a pause.
TEST_F(TweenTest, NoStepRunsWhileItsClockStandsStill) {
    int sets = 0;
    int updates = 0;
    int sequenceSteps = 0;
    auto tween = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++sets; }).OnUpdate([&] { ++updates; });
    auto sequence = Tweens::Sequence();
    sequence.AppendInterval(1.0f).OnUpdate([&] { ++sequenceSteps; });
    auto stopped = FloatTo(1.0f, 1.0f).SetTimeScale(0.0f);
    Frames(1);
    ASSERT_EQ(sets, 1);
    ASSERT_EQ(updates, 1);
    ASSERT_EQ(sequenceSteps, 1);

    platform::Time::SetTimeScale(0.0f);
    Frames(3);
    // Frames of zero length must behave like a time scale of 0: the clock stands still in both, so
    // neither the setters nor the update callbacks run.
    Frames(2, 0.0);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(sequenceSteps, 1);
    EXPECT_FALSE(stopped.Core()->HasBegun()) << "a tween whose own scale is 0 never moves";

    platform::Time::SetTimeScale(1.0f);
    // The three steps join the one before the pause to make exactly 1 second. The completing step
    // counts as an ordinary one, with one write and one update.
    Frames(3);
    EXPECT_EQ(sets, 4);
    EXPECT_EQ(updates, 4);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(sequenceSteps, 4);
}

TEST_F(TweenTest, ItsOwnTimeScaleSpeedsItUp) {
    FloatTo(1.0f, 1.0f).SetTimeScale(2.0f);
    // A frame of 0.25 seconds counts as 0.5 at double speed.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, TransformShortcutsReachTheirTargets) {
    auto& parent = runtime.CreateObject("Parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& child = runtime.CreateObject("Child", &parent.GetTransform());
    auto& transform = child.GetTransform();
    transform.SetLocalPosition({1.0f, 1.0f, 1.0f});

    // `start` is a function so that each tween is made only when its turn comes; made together in
    // the table, they would all play at once on the same transform.
    struct Case {
        const char* name;
        std::function<platform::Tween()> start;
        std::function<bool()> reached;
    };
    // The order matters, as each case starts from where the last one left the transform. LocalMove
    // to x = 3 under a parent at x = 10 gives world x = 13, and MoveY then expects that 13 to
    // remain. LocalMoveY in turn keeps the local x of 3.
    const Case cases[] = {
        {"Move",
         [&] {
             return Tweens::Move(transform, {0.0f, 2.0f, 0.0f}, 1.0f);
         },
         [&] { return transform.Position() == vec3(0.0f, 2.0f, 0.0f); }},
        {"LocalMove",
         [&] {
             return Tweens::LocalMove(transform, {3.0f, 0.0f, 0.0f}, 1.0f);
         },
         [&] { return transform.Position() == vec3(13.0f, 0.0f, 0.0f); }},
        {"MoveY", [&] { return Tweens::MoveY(transform, 5.0f, 1.0f); },
         [&] { return transform.Position() == vec3(13.0f, 5.0f, 0.0f); }},
        {"LocalMoveY", [&] { return Tweens::LocalMoveY(transform, -1.0f, 1.0f); },
         [&] { return transform.LocalPosition() == vec3(3.0f, -1.0f, 0.0f); }},
        {"Scale", [&] { return Tweens::Scale(transform, 2.0f, 1.0f); },
         [&] { return transform.LocalScale() == vec3(2.0f); }},
        {"Scale vector", [&] { return Tweens::Scale(transform, vec3(1.0f, 2.0f, 3.0f), 1.0f); },
         [&] { return transform.LocalScale() == vec3(1.0f, 2.0f, 3.0f); }},
        {"Rotate",
         [&] {
             return Tweens::Rotate(transform, {0.0f, 90.0f, 0.0f}, 1.0f);
         },
         [&] {
             return platform::AngleBetween(transform.Rotation(), platform::EulerToRotation({0, 90, 0})) <
                    0.01f;
         }},
        {"LocalRotate",
         [&] {
             return Tweens::LocalRotate(transform, {0.0f, 0.0f, 30.0f}, 1.0f);
         },
         [&] {
             return platform::AngleBetween(transform.LocalRotation(), platform::EulerToRotation({0, 0, 30})) <
                    0.01f;
         }},
    };
    for (const Case& c : cases) {
        auto tween = c.start();
        // The check half way guards against a shortcut that jumps straight to its target, which
        // the check at the end alone would accept.
        Frames(2);
        EXPECT_FALSE(c.reached()) << c.name << " is not there half way";
        Frames(2);
        EXPECT_TRUE(c.reached()) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

}  // namespace
}  // namespace tween_test
