/*
 * Runs coroutines on a fresh Runtime per test, advances it by fixed frames and compares the lines
 * the coroutines appended to a log. The log shows both how far a routine got and when, because a
 * line appears there as soon as the routine passes the wait before it. The tests cover scaled,
 * real-time, next-frame and condition waits, nesting, stopping, and the two ways an exception can
 * leave a routine.
 */
#include "core/Log.h"
#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Routine;
using platform::Runtime;

namespace {

constexpr double kFrame = 0.1;

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    Runtime runtime;
    std::vector<std::string> log;
};

// The first line is logged ahead of the wait, so a test can tell a routine that started from one
// that finished.
Routine WaitScaled(std::vector<std::string>& log, double seconds) {
    log.push_back("start");
    co_await platform::Seconds(seconds);
    log.push_back("scaled");
}

Routine WaitReal(std::vector<std::string>& log, double seconds) {
    co_await platform::RealSeconds(seconds);
    log.push_back("real");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    runtime.StartRoutine(WaitScaled(log, 0.3));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

// At scale 0 five frames add 0.5 s of real time and no scaled time, so the real wait of 0.3 s ends
// and the scaled one has not moved. Back at scale 1 it still needs its full 0.3 s: two frames give
// 0.2 s, the third ends it.
TEST_F(RoutineTest, ScaledWaitsStopWithTheTimeScaleAndRealWaitsDoNot) {
    runtime.StartRoutine(WaitScaled(log, 0.3));
    runtime.StartRoutine(WaitReal(log, 0.3));
    platform::Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "real"}));
    platform::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log.back(), "scaled");
}

// Each frame adds 0.1 * 0.5 = 0.05 s of scaled time: 0.25 s after five frames, 0.3 s after the
// sixth.
TEST_F(RoutineTest, HalfSpeedDoublesAScaledWait) {
    platform::Time::SetTimeScale(0.5f);
    runtime.StartRoutine(WaitScaled(log, 0.3));
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "scaled");
}

TEST_F(RoutineTest, NextFrameAndUntilResumeOnLaterFrames) {
    bool flag = false;
    // The log and the flag come in as parameters because a coroutine keeps its parameters in its
    // own frame, while a lambda's captures stay in the closure object.
    auto routine = [](std::vector<std::string>& log, bool& flag) -> Routine {
        co_await platform::NextFrame();
        log.push_back("frame " + std::to_string(platform::Time::FrameCount()));
        co_await platform::Until([&flag] { return flag; });
        log.push_back("flag " + std::to_string(platform::Time::FrameCount()));
    };
    runtime.StartRoutine(routine(log, flag));
    // The first frame ends the NextFrame wait; the condition is still false through frame 3, so
    // the flag set afterwards is noticed in frame 4.
    Frames(3);
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "flag 4"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    auto inner = [](std::vector<std::string>& log) -> Routine {
        log.push_back("inner start");
        co_await platform::Seconds(0.2);
        log.push_back("inner end");
    };
    // The capture of inner lives in the closure, not in the coroutine frame, so outer has to stay
    // alive while the routine may still use it; as a local of the test it does.
    auto outer = [inner](std::vector<std::string>& log) -> Routine {
        co_await inner(log);
        log.push_back("outer end");
    };
    runtime.StartRoutine(outer(log));
    // The inner routine starts within the same StartRoutine call, before a frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"inner start"}));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StoppedRoutinesAndRoutinesOfDeactivatedOwnersGoNoFurther) {
    struct Owner : platform::Behaviour {};
    auto& object = runtime.CreateObject("Owner");
    auto& owner = object.AddComponent<Owner>();
    auto handle = runtime.StartRoutine(WaitScaled(log, 0.1));
    owner.StartRoutine(WaitReal(log, 0.1));
    EXPECT_TRUE(handle.Running());
    handle.Stop();
    EXPECT_FALSE(handle.Running());
    // Deactivating the object ends the owner's routine without a handle. The three frames cover
    // 0.3 s, well past both 0.1 s waits, and the count of zero shows that the routines are
    // removed, not merely paused.
    object.SetActive(false);
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    struct Owner : platform::Behaviour {};
    auto& owner = runtime.CreateObject("Owner").AddComponent<Owner>();
    auto routine = [](std::vector<std::string>& log, Owner& owner) -> Routine {
        // The routine is running when it stops itself, so it carries on to its next co_await and
        // is not resumed from there.
        owner.StopAllRoutines();
        log.push_back("after stop");
        co_await platform::NextFrame();
        log.push_back("never");
    };
    owner.StartRoutine(routine(log, owner));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    auto routine = []() -> Routine {
        co_await platform::NextFrame();
        throw std::runtime_error("broken");
    };
    // The capture has to exist before the frame in which the routine throws. RunFrame itself
    // returns normally here: an ordinary exception becomes an error entry in the log.
    platform::LogCapture capture;
    auto handle = runtime.StartRoutine(routine());
    Frames(1);
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "broken"));
}

// A routine that meets broken content ends, and the error goes to whoever runs the frame.
TEST_F(RoutineTest, AContentErrorEndsTheRoutineAndGoesThrough) {
    auto broken = [](std::vector<std::string>& log) -> Routine {
        co_await platform::NextFrame();
        log.push_back("reading");
        throw platform::ContentError("Tuning.json: speed: must be above 0");
    };
    platform::LogCapture capture;
    runtime.StartRoutine(broken(log));
    EXPECT_THROW(runtime.RunFrame(kFrame), platform::ContentError);
    EXPECT_EQ(log, (std::vector<std::string>{"reading"}));
    EXPECT_FALSE(capture.Contains(platform::LogLevel::Error, "must be above 0"));
    Frames(2);  // the routine is gone
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
