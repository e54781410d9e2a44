/*
 * Checks how a sequence lays its parts on one timeline and plays them: placement, nesting, loops,
 * easing and the refusal of unsuitable tweens. Parts note their name and frame number on
 * completion, so one journal shows both order and time. Tests on `value` chain several tweens on
 * the same float, where a part that reads its start too early shows up as a wrong number.
 */
#include "TweenFixture.h"

#include "core/Log.h"

#include <deque>

using platform::Ease;
using platform::LoopType;
using platform::Tweens;

namespace tween_test {
namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    // A one-value tween that notes, with the time, when it completes.
    platform::Tween Part(const char* name, float duration) {
        auto& slot = parts.emplace_back(0.0f);
        return Tweens::Value(0.0f, 1.0f, duration, [&slot](float v) { slot = v; }).OnComplete(Timed(name));
    }
    std::function<void()> Timed(std::string name) {
        // The frame number is read when the callback runs, not when it is made.
        return [this, name] { journal.push_back(name + "@" + std::to_string(platform::Time::FrameCount())); };
    }
    // The setters keep references to these elements. A deque leaves them valid as it grows at the
    // end, where a vector could move them.
    std::deque<float> parts;
};

// In frames of a quarter second: the frame number is four times the time.
TEST_F(TweenSequenceTest, PlacesByAppendJoinInsertIntervalsAndCallbacks) {
    auto sequence = Tweens::Sequence()
                        .Append(Part("A", 1.0f))          // 0 .. 1
                        .Join(Part("B", 0.5f))            // 0 .. 0.5
                        .AppendInterval(0.5f)             // 1 .. 1.5
                        .AppendCallback(Timed("cb1"))     // 1.5
                        .Append(Part("C", 1.0f))          // 1.5 .. 2.5
                        .Join(Part("D", 0.25f))           // 1.5 .. 1.75
                        .Insert(0.25f, Part("E", 0.25f))  // 0.25 .. 0.5
                        .InsertCallback(2.0f, Timed("cb2"))
                        .PrependInterval(1.0f)  // everything one second later
                        .OnComplete(Timed("end"));
    // The parts span 2.5 seconds and the prepended second makes 3.5. It also shifts what was
    // inserted at a fixed time: cb2 at 2.0 plays at 3.0, frame 12.
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
    Frames(16);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"B@6", "E@6", "A@8", "cb1@10", "D@11", "cb2@12", "C@14", "end@14"}));
}

TEST_F(TweenSequenceTest, ATweenInASequenceReadsItsStartWhenItsTurnComes) {
    Tweens::Sequence().Append(FloatTo(1.0f, 1.0f)).Append(FloatTo(3.0f, 1.0f));
    // 1.5 seconds are half of the second part, from 1 to 3. Had it read its start when made, at 0,
    // the value would be 1.5.
    Frames(6);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenSequenceTest, ALongFrameStillPlaysEveryPartInOrder) {
    Tweens::Sequence()
        .Append(FloatTo(5.0f, 0.25f))
        .AppendCallback([this] { journal.push_back(std::to_string(value)); })
        .Append(FloatTo(0.0f, 0.25f));
    // The first part takes 0.25 of the 0.3 seconds and the callback sees its exact end. The
    // remaining 0.05 is a fifth of the way from 5 to 0, so 4.
    runtime.RunFrame(0.3);
    EXPECT_EQ(journal, (std::vector<std::string>{"5.000000"}));
    EXPECT_NEAR(value, 4.0f, 1e-4f);  // the second part began from 5 within the same frame
}

TEST_F(TweenSequenceTest, ANestedSequencePlaysInItsPlace) {
    auto inner = Tweens::Sequence().AppendInterval(0.5f).AppendCallback(Timed("inner"));
    Tweens::Sequence().Append(Part("first", 0.5f)).Append(inner).AppendCallback(Timed("outer"));
    // The inner callback stands at the end of the inner half second, which is also where the outer
    // one was appended; both fall in frame 4, inner first.
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@2", "inner@4", "outer@4"}));
}

// The blink of a label: wait, fade in, fade out, again and again from the start.
TEST_F(TweenSequenceTest, RestartLoopsBeginEachPassFromTheStartAgain) {
    int passes = 0;
    Tweens::Sequence()
        .InsertCallback(0.0f, [&] { ++passes; })
        .AppendInterval(0.5f)
        .Append(FloatTo(1.0f, 0.5f))
        .Append(FloatTo(0.5f, 0.5f))
        .SetLoops(-1, LoopType::Restart);
    // A pass lasts 1.5 seconds. It ends at 0.5, so the 0 seen after seven frames shows that the
    // new pass put the start value back.
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(4);  // 1.75: in the wait of the second pass, back at the start of the fade-in
    EXPECT_EQ(value, 0.0f);
    Frames(2);  // 2.25: fading in again from 0
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(passes, 2);
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackOnOddPasses) {
    Tweens::Sequence()
        .AppendCallback(Timed("a"))
        .Append(FloatTo(1.0f, 1.0f))
        .AppendCallback(Timed("b"))
        .SetLoops(2, LoopType::Yoyo);
    // The way back begins after frame 4. The callback at the turn is noted once, while the one at
    // the start is noted again on arrival there, in frame 8.
    Frames(6);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@4", "a@8"}));
}

TEST_F(TweenSequenceTest, AnEaseBendsTheWholeTimeline) {
    Tweens::Sequence().Append(FloatTo(1.0f, 0.5f)).Append(FloatTo(2.0f, 0.5f)).SetEase(Ease::InQuad);
    Frames(2);  // InQuad(0.5) = 0.25 of the timeline
    // That is 0.25 seconds into the timeline, half of the first part.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenSequenceTest, RefusesTweensThatHaveBegunOrBelongToAnotherSequence) {
    platform::LogCapture log;
    auto running = FloatTo(1.0f, 1.0f);
    Frames(1);
    auto taken = Part("taken", 1.0f);
    auto first = Tweens::Sequence().Append(taken);
    // One tween has already had a step and the other belongs to `first`, so neither is taken and
    // the length stays 0.
    auto second = Tweens::Sequence().Append(running).Append(taken);
    EXPECT_EQ(second.Duration(), 0.0f);
    EXPECT_EQ(first.Duration(), 1.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "cannot join a sequence"));
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);  // the refused tween plays on by itself
}

TEST_F(TweenSequenceTest, ATweenInASequenceIgnoresItsOwnControls) {
    auto part = FloatTo(1.0f, 1.0f);
    auto sequence = Tweens::Sequence().Append(part);
    // Once it is inside, the part follows only the sequence: these two calls change nothing, and
    // killing the sequence ends the part as well.
    part.Kill();
    part.Pause();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    sequence.Kill();
    EXPECT_FALSE(part.IsActive());
}

}  // namespace
}  // namespace tween_test
