/*
 * Checks the controls of a tween and the state they leave: pause, restart, playing backwards and
 * forwards, and what auto kill changes at completion. Each test steps to a known time, uses a
 * control and steps again. The journal shows that rewind and complete are noted on arrival at the
 * start or the end, not on every frame spent there.
 */
#include "TweenFixture.h"

using platform::Tweens;

namespace tween_test {
namespace {

class TweenPlaybackTest : public TweenFixture {};

TEST_F(TweenPlaybackTest, PlayingBackwardsFromTheMiddleReturnsToTheStartAndRewinds) {
    auto tween = FloatTo(10.0f, 1.0f).OnRewind(Note("rewind")).OnComplete(Note("complete"));
    Frames(2);
    // From 5, one frame back gives 2.5 and the next gives 0. Arriving at the start stops the tween
    // but does not kill it, and later frames note no second rewind.
    tween.PlayBackwards();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"rewind"}));
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Frames(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TweenPlaybackTest, PauseHoldsAndPlayResumesWhereItStood) {
    int calls = 0;
    auto call = Tweens::DelayedCall(1.0f, [&] { ++calls; });
    Frames(2);
    call.Pause();
    // Two seconds pass here, more than the half second that was left, so a pause that let time
    // through would have made the call. After Play it takes two more frames.
    Frames(8);
    EXPECT_FALSE(call.IsPlaying());
    call.Play();
    Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenPlaybackTest, RestartShowsTheStartAtOnceAndPlaysItsDelayAgain) {
    auto tween = FloatTo(1.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false);
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The start value is written by Restart itself, before the next frame. The half-second delay
    // then uses two of the three frames, leaving 0.25.
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenPlaybackTest, WithoutAutoKillItStaysCompleteAndCanBePlayedBackAndForth) {
    auto tween = FloatTo(1.0f, 0.5f).SetAutoKill(false).OnComplete(Note("complete")).OnRewind(Note("rewind"));
    Frames(3);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Engine().Count(), 1);
    tween.Play();  // a finished tween stays finished
    EXPECT_FALSE(tween.IsPlaying());

    // A finished tween can still turn round. Each later arrival at an end is noted again, so
    // complete appears twice in the journal.
    tween.PlayBackwards();
    EXPECT_TRUE(tween.IsPlaying());
    Frames(2);
    EXPECT_EQ(value, 0.0f);
    tween.PlayForward();
    Frames(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "rewind", "complete"}));
}

TEST_F(TweenPlaybackTest, WithAutoKillItIsRemovedOnCompletion) {
    auto tween = FloatTo(1.0f, 0.5f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    // The handle still answers that the tween completed, though the engine no longer holds it.
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(Engine().Count(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
}

// A popup's opening: joined tweens on real time that close backwards at twice the speed.
TEST_F(TweenPlaybackTest, AnOpeningSequencePlaysBackwardsToClose) {
    float scale = 0.0f;
    auto opening = Tweens::Sequence()
                       .SetAutoKill(false)
                       .SetUnscaledTime()
                       .OnComplete(Note("shown"))
                       .OnRewind(Note("closed"));
    opening.Join(FloatTo(1.0f, 1.0f)).Join(Tweens::Value(0.0f, 2.0f, 0.5f, [&](float v) { scale = v; }));
    platform::Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
    EXPECT_FALSE(opening.IsPlaying());

    // At double speed a frame covers half a second of the timeline, so closing takes two frames
    // where opening took four. The global time scale is still 0, which unscaled time ignores.
    opening.SetTimeScale(2.0f);
    opening.PlayBackwards();
    EXPECT_TRUE(opening.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(scale, 2.0f);  // still at its end: it ends half way through the opening
    Frames(1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(scale, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(TweenPlaybackTest, AnEmptySequenceCompletesAtOnceAndRewindsWhenPlayedBack) {
    // With no length, the start and the end are the same moment, yet each direction still has its
    // own callback, noted once a frame has run.
    auto empty = Tweens::Sequence().SetAutoKill(false).OnComplete(Note("shown")).OnRewind(Note("closed"));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
    empty.PlayBackwards();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(TweenPlaybackTest, PlayingBackwardsAtTheStartDoesNothing) {
    auto tween = FloatTo(1.0f, 1.0f).OnRewind(Note("rewind"));
    tween.PlayBackwards();
    Frames(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(journal.empty());
    // The early PlayBackwards neither killed the tween nor used up its time: two frames forward
    // give 0.5.
    tween.PlayForward();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace tween_test
