/*
 * Checks that a routine started through the static runner survives a scene change and can be
 * stopped by its handle. The first start creates the runner, and the same instance must still be
 * there after the load. A routine that counts frames shows whether it is still alive.
 */
#include "framework/behaviours/HRoutineRunner.h"

#include "assets/AssetDatabase.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

namespace {

using Halcor::HRoutineRunner;

constexpr double kFrame = 1.0 / 60.0;

// Endless, so the counter stands still only once the routine is stopped. It is held by reference
// and must outlive the running routine.
platform::Routine CountFrames(int& frames) {
    for (;;) {
        co_await platform::NextFrame();
        ++frames;
    }
}

// Finishes without ever suspending, so its handle is already not running when the start call
// returns.
platform::Routine Nothing() { co_return; }

class HRoutineRunnerTest : public ::testing::Test {
protected:
    HRoutineRunnerTest() {
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Menu", "Scenes/Game"]})");
        assets.Write("Scenes/Menu", R"({"scene": "Menu", "objects": [{"name": "Title"}]})");
        assets.Write("Scenes/Game", R"({"scene": "Game", "objects": [{"name": "Slide"}]})");
        // Index 0 is the first entry of the build list, Menu; index 1 loads Game.
        runtime.LoadSceneNow(0);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(HRoutineRunnerTest, ARoutineKeepsRunningAcrossASceneLoadUntilStopped) {
    int frames = 0;
    platform::RoutineHandle routine = HRoutineRunner::HStartRoutine(CountFrames(frames));
    HRoutineRunner* runner = HRoutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Owner().Name(), "Halcor.HRoutineRunner (Singleton)");

    Frames(2);
    // Two frames before the request and three after it must give 5, so the switch may not cost the
    // routine a frame.
    runtime.LoadScene(1);
    Frames(3);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
    EXPECT_EQ(HRoutineRunner::Instance(), runner);
    EXPECT_EQ(frames, 5);
    EXPECT_TRUE(routine.Running());

    HRoutineRunner::HStopRoutine(routine);
    EXPECT_FALSE(routine.Running());
    Frames(2);
    EXPECT_EQ(frames, 5);
}

TEST_F(HRoutineRunnerTest, StoppingARoutineThatIsNotRunningDoesNothing) {
    platform::RoutineHandle never;
    HRoutineRunner::HStopRoutine(never);
    EXPECT_EQ(HRoutineRunner::Instance(), nullptr) << "no runner is made just to stop nothing";

    int frames = 0;
    platform::RoutineHandle counting = HRoutineRunner::HStartRoutine(CountFrames(frames));
    platform::RoutineHandle finished = HRoutineRunner::HStartRoutine(Nothing());
    EXPECT_FALSE(finished.Running());
    HRoutineRunner::HStopRoutine(finished);
    // Stopping finished or empty handles must not disturb the routine that is still counting.
    HRoutineRunner::HStopRoutine(never);
    Frames(2);
    EXPECT_TRUE(counting.Running());
    EXPECT_EQ(frames, 2);

    HRoutineRunner::HStopRoutine(counting);
    // A second stop through the same handle is harmless, so callers need not check Running first.
    EXPECT_NO_THROW(HRoutineRunner::HStopRoutine(counting));
    Frames(1);
    EXPECT_EQ(frames, 2);
}

}  // namespace
