/*
 * Checks repeated playback: what value each loop type shows inside a pass and at the end, and how
 * endless loops report their progress. A tween is stepped a chosen number of quarter-second
 * frames, and its value and state are compared with the pass and the position that this time falls
 * in.
 */
#include "TweenFixture.h"

#include <limits>

using platform::Ease;
using platform::LoopType;

namespace tween_test {
namespace {

class TweenLoopTest : public TweenFixture {};

// A tween of one second from 0 to 2, sampled after `seconds`.
TEST_F(TweenLoopTest, EachLoopKindPlaysItsPasses) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        Ease ease;
        int frames;
        float expected;
        bool complete;
    };
    // Frames divided by four give the time. Five frames of yoyo are 1.25 seconds, a quarter into
    // the way back, so the curve is read at 0.75: 0.75 squared times 2 is 1.125. Ten incremental
    // frames are two whole passes of 2 plus half of a third, 5.
    const Case cases[] = {
        {"restart begins again", LoopType::Restart, 3, Ease::Linear, 5, 0.5f, false},
        {"restart ends on the end", LoopType::Restart, 3, Ease::Linear, 12, 2.0f, true},
        {"yoyo comes back", LoopType::Yoyo, 2, Ease::Linear, 6, 1.0f, false},
        {"yoyo returns to the start", LoopType::Yoyo, 2, Ease::Linear, 8, 0.0f, true},
        {"yoyo mirrors the curve", LoopType::Yoyo, 2, Ease::InQuad, 5, 1.125f, false},
        {"incremental accumulates", LoopType::Incremental, 3, Ease::Linear, 10, 5.0f, false},
        {"incremental ends on three passes", LoopType::Incremental, 3, Ease::Linear, 12, 6.0f, true},
        {"endless keeps going", LoopType::Restart, -1, Ease::Linear, 41, 0.5f, false},
        {"endless incremental keeps adding", LoopType::Incremental, -1, Ease::Linear, 41, 20.5f, false},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        auto tween = FloatTo(2.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type).SetAutoKill(false);
        Frames(c.frames);
        EXPECT_FLOAT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(tween.IsComplete(), c.complete) << c.name;
        EXPECT_EQ(tween.IsPlaying(), !c.complete) << c.name;
        // Without this the endless cases would go on writing `value` during the cases after them.
        tween.Kill();
    }
}

TEST_F(TweenLoopTest, EndlessLoopsCountPassesAndHaveNoEnd) {
    auto tween = FloatTo(1.0f, 0.5f).SetLoops(-1);
    // 2.25 seconds are four passes of 0.5 and 0.25 into the fifth, which is what Elapsed(false)
    // gives. Complete has no end to jump to, so the tween plays on.
    Frames(9);
    EXPECT_EQ(tween.CompletedLoops(), 4);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.25f);
    EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
    tween.Complete();
    EXPECT_TRUE(tween.IsPlaying());
}

// An endless loop of a billionth of a second plays through a bounded number of passes per step, so a
// tiny duration in content cannot hang the frame.
TEST_F(TweenLoopTest, AnEndlessLoopFarFasterThanTheFrameTakesBoundedWork) {
    int calls = 0;
    auto blink = platform::Tweens::Sequence().AppendInterval(1e-9f).AppendCallback([&calls] { ++calls; }).SetLoops(-1);
    Frames(4);  // a second: a billion passes
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 4 * 1001);
    EXPECT_TRUE(blink.IsPlaying());
    blink.Kill();
}

}  // namespace
}  // namespace tween_test
