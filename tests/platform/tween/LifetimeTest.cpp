/*
 * Checks how tweens end and what their handles still do afterwards, whether the end comes from a
 * kill, a destroyed owner, a throwing setter or the end of a runtime. The usual test starts
 * tweens, steps quarter-second frames, ends some of them and steps on. Values, write counts and
 * the journal then show that dead tweens stand still while their neighbours keep moving.
 */
#include "TweenFixture.h"

#include "core/Log.h"
#include "scene/SceneObject.h"

#include <memory>
#include <stdexcept>

using platform::Tween;
using platform::Tweens;

namespace tween_test {
namespace {

class TweenLifetimeTest : public TweenFixture {};

TEST_F(TweenLifetimeTest, KillReachesTheEndValueOnlyWhenAskedToComplete) {
    struct Case {
        bool complete;
        float expected;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {false, 2.5f, {"kill"}},
        {true, 10.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        journal.clear();
        // One frame of a second-long tween from 0 to 10 gives 2.5, and a plain kill leaves it
        // there. Kill(true) first writes 10 and notes complete before kill.
        auto tween = FloatTo(10.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
        Frames(1);
        tween.Kill(c.complete);
        EXPECT_EQ(value, c.expected) << c.complete;
        EXPECT_EQ(journal, c.journal) << c.complete;
        EXPECT_FALSE(tween.IsActive());
        Frames(4);
        EXPECT_EQ(value, c.expected) << "no step after the kill";
    }
}

TEST_F(TweenLifetimeTest, HandlesOfKilledTweensAreHarmless) {
    int writes = 0;
    auto tween = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++writes; });
    auto sequence = Tweens::Sequence().AppendInterval(1.0f);
    Frames(1);
    tween.Kill();
    sequence.Kill();
    Frames(1);
    const int before = writes;
    // Three kinds of dead handle: a killed tween, a killed sequence held as a plain tween, and one
    // that never had a tween. Here even Complete and Kill(true) must neither write nor call back.
    for (Tween handle : {tween, Tween(sequence), Tween()}) {
        handle.SetEase(platform::Ease::InBack).SetDelay(1.0f).SetLoops(3).OnComplete(Note("complete"));
        handle.Play();
        handle.PlayForward();
        handle.PlayBackwards();
        handle.Restart();
        handle.Complete();
        handle.Kill(true);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_FALSE(handle.IsPlaying());
    }
    sequence.Append(Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++writes; }));
    Frames(2);
    EXPECT_EQ(writes, before + 2);  // only the tween refused by the dead sequence ran
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenLifetimeTest, HandlesOutliveTheRuntime) {
    Tween kept;
    {
        // The tween ends with this inner runtime, although the fixture's own lives on. The calls
        // after the scope have nothing to compare; they must simply return.
        platform::Runtime inner;
        kept = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
        inner.RunFrame(kStep);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
    kept.Restart();
}

TEST_F(TweenLifetimeTest, KillAllReachesEveryTweenOfOneOwner) {
    auto& a = runtime.CreateObject("A");
    auto& b = runtime.CreateObject("B");
    auto first = Tweens::Move(a.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    auto second = FloatTo(1.0f, 1.0f).SetOwner(a);
    auto other = Tweens::Scale(b.GetTransform(), 2.0f, 1.0f);
    Frames(1);
    // Move counts for the object of its transform without SetOwner, while the tween on a plain
    // float counts only through SetOwner; together they make 2.
    EXPECT_EQ(Tweens::KillAll(a), 2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::KillAll(a), 0);
}

TEST_F(TweenLifetimeTest, ADestroyedOwnerStopsItsTweensWithoutCallingSetters) {
    auto& object = runtime.CreateObject("Owner");
    int writes = 0;
    auto tween = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++writes; })
                     .SetOwner(object)
                     .OnUpdate(Note("update"))
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
    auto move = Tweens::Move(object.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f);
    Frames(1);
    platform::Destroy(object);
    Frames(1);  // destroyed at the end of this frame
    // Counted only now because the object lasts until its last frame ends. The four frames that
    // follow reach 1.5 seconds, past the point where a live tween would have completed.
    const int before = writes;
    journal.clear();
    Frames(4);
    EXPECT_EQ(writes, before);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    tween.Complete();
    EXPECT_EQ(writes, before);
}

TEST_F(TweenLifetimeTest, ASequenceSkipsAPartWhoseOwnerIsDestroyedAndGoesOn) {
    auto& object = runtime.CreateObject("Owner");
    int writes = 0;
    auto sequence = Tweens::Sequence()
                        .Join(Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++writes; }).SetOwner(object))
                        .Join(FloatTo(1.0f, 1.0f))
                        .OnComplete(Note("complete"));
    Frames(1);
    // Immediate destruction needs no further frame before counting. The other part still reaches
    // its end at 1 second, and the sequence completes.
    platform::DestroyImmediate(object);
    const int before = writes;
    Frames(3);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenLifetimeTest, ASetterThatThrowsKillsOnlyItsTween) {
    platform::LogCapture log;
    auto failing = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("broken setter"); });
    auto healthy = FloatTo(1.0f, 1.0f);
    // The exception must not leave RunFrame, and the healthy tween still gets both steps, 0.5.
    Frames(2);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "broken setter"));
}

TEST_F(TweenLifetimeTest, ACallbackMayReplaceOrKillItsOwnTween) {
    Tween tween = FloatTo(1.0f, 1.0f);
    // The callback replaces itself while running, so the second step calls the new one, which
    // kills the tween at 0.5. Both closures refer to the local `tween`, which must outlive the
    // frames.
    tween.OnUpdate([this, &tween] {
        journal.push_back("first");
        tween.OnUpdate([this, &tween] {
            journal.push_back("second");
            tween.Kill();
        });
    });
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace tween_test
