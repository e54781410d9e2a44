/*
 * Drives a bare Runtime through frames and compares the journal written by Recorder components
 * with the order of hooks expected. A live behaviour is created and enabled as it is added, gets
 * its first-frame hook in the next frame, then update and late update, and on its way out disable
 * before destroy. The tests vary what happens in between: switching off objects, parents or single
 * behaviours, destroying early, adding mid-frame, and hooks that throw. TakeJournal empties the
 * shared journal as it returns it, so a comparison covers only what was noted since the last call.
 */
#include "core/Log.h"
#include "platform/scene/Recorder.h"

#include <gtest/gtest.h>

using platform::Runtime;
using testing_support::Recorder;
using testing_support::TakeJournal;
using Strings = std::vector<std::string>;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is shared by all tests in the process; entries left by an earlier one would
    // spoil the first comparison.
    LifecycleTest() { TakeJournal(); }
    Runtime runtime;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderFromCreationToDestruction) {
    auto& object = runtime.CreateObject("A");
    object.AddComponent<Recorder>();
    // On an active object both hooks run inside AddComponent, before any frame.
    EXPECT_EQ(TakeJournal(), (Strings{"r.create", "r.enable"}));

    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"r.first", "r.update", "r.late"}));
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"r.update", "r.late"}));

    object.SetActive(false);
    runtime.RunFrame(kFrame);
    // The single entry comes from SetActive itself; the frame after it calls nothing on an
    // inactive object.
    EXPECT_EQ(TakeJournal(), (Strings{"r.disable"}));
    object.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Strings{"r.enable"}));

    // The handle does not keep the object alive. It turns false once the object is gone, which
    // makes the moment of destruction visible.
    platform::Ref<platform::SceneObject> handle(&object);
    runtime.Destroy(object);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    runtime.RunFrame(kFrame);
    // The object still takes part in the frame it is destroyed in, so update and late update come
    // first.
    EXPECT_EQ(TakeJournal(), (Strings{"r.update", "r.late", "r.disable", "r.destroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, InactiveObjectCreatesItsComponentsOnFirstActivation) {
    auto& object = runtime.CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    runtime.RunFrame(kFrame);
    EXPECT_TRUE(TakeJournal().empty());

    object.SetActive(true);
    runtime.RunFrame(kFrame);
    // Activation makes up for the creation put off earlier, then enables; the rest comes from the
    // frame.
    EXPECT_EQ(TakeJournal(), (Strings{"r.create", "r.enable", "r.first", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, NeverCreatedComponentIsNotToldOfDestruction) {
    auto& object = runtime.CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    runtime.DestroyImmediate(object);
    // The destroy hook is the counterpart of the create hook, so a component that never had the
    // one does not get the other.
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, DeactivatingAParentReachesItsChildrenButKeepsTheirOwnFlags) {
    auto& parent = runtime.CreateObject("P");
    auto& child = runtime.CreateObject("C", &parent.GetTransform());
    auto& grandchild = runtime.CreateObject("G", &child.GetTransform());
    child.AddComponent<Recorder>().label = "c";
    grandchild.AddComponent<Recorder>().label = "g";
    TakeJournal();

    parent.SetActive(false);
    // The parent's change runs down the tree, the child before the grandchild.
    EXPECT_EQ(TakeJournal(), (Strings{"c.disable", "g.disable"}));
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // Adds no entry, since the grandchild is already inactive through its parent. It only clears
    // its own flag, which then keeps it asleep when the parent wakes.
    grandchild.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Strings{"c.enable"}));
}

TEST_F(LifecycleTest, FirstFrameComesBeforeTheFirstUpdateEvenWhenAddedMidFrame) {
    struct Spawner : Recorder {
        void OnUpdate() override {
            Recorder::OnUpdate();
            // Without this guard another recorder would be added in every frame.
            if (!spawned) {
                spawned = true;
                Owner().AddComponent<Recorder>();
            }
        }
        bool spawned = false;
    };
    auto& object = runtime.CreateObject("A");
    object.AddComponent<Spawner>().label = "s";
    // Drops the create and enable entries, which were written before the label could be set.
    TakeJournal();
    runtime.RunFrame(kFrame);
    // Added during the update, the new recorder is created and enabled on the spot but gets no
    // update or late update in this frame, because its first-frame hook has not run yet.
    EXPECT_EQ(TakeJournal(), (Strings{"s.first", "s.update", "r.create", "r.enable", "s.late"}));
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"r.first", "s.update", "r.update", "s.late", "r.late"}));
}

// Behaviours that leave one of the two per-frame hooks as the base class has it.
struct UpdatesOnly : platform::Behaviour {
    std::string label;
    void OnUpdate() override { testing_support::Journal().push_back(label + ".update"); }
};
struct LateOnly : platform::Behaviour {
    std::string label;
    void OnLateUpdate() override { testing_support::Journal().push_back(label + ".late"); }
};

TEST_F(LifecycleTest, EachHookRunsInEnableOrderOverTheBehavioursThatHaveIt) {
    auto& object = runtime.CreateObject("A");
    auto& updates = object.AddComponent<UpdatesOnly>();
    updates.label = "u";
    auto& late = object.AddComponent<LateOnly>();
    late.label = "l";
    object.AddComponent<Recorder>().label = "r";
    runtime.RunFrame(kFrame);
    TakeJournal();
    runtime.RunFrame(kFrame);
    // The order of enabling is u, l, r. As u has no late update and l no update, each is simply
    // absent from the other's pass.
    EXPECT_EQ(TakeJournal(), (Strings{"u.update", "r.update", "l.late", "r.late"}));

    // Enabled again, a behaviour comes last in every hook it has, and never gets the ones it lacks.
    updates.SetEnabled(false);
    updates.SetEnabled(true);
    late.SetEnabled(false);
    late.SetEnabled(true);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"r.update", "u.update", "r.late", "l.late"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    auto& object = runtime.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    runtime.RunFrame(kFrame);
    // AddComponent has already created and enabled the recorder when it is switched off, hence all
    // three entries. The frame adds none.
    EXPECT_EQ(TakeJournal(), (Strings{"r.create", "r.enable", "r.disable"}));
    recorder.SetEnabled(true);
    runtime.RunFrame(kFrame);
    // Creation is not repeated; only enabling is, and the first-frame hook that was still due
    // follows.
    EXPECT_EQ(TakeJournal(), (Strings{"r.enable", "r.first", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, FrameStagesRunInTheirOrder) {
    auto& object = runtime.CreateObject("A");
    object.AddComponent<Recorder>().notePhysics = true;
    auto& journal = testing_support::Journal();
    auto& systems = runtime.Systems();
    systems.input = [&] { journal.push_back("input"); };
    systems.physicsStep = [&](float) { journal.push_back("world"); };
    systems.network = [&] { journal.push_back("network"); };
    systems.tweens = [&](float, float) { journal.push_back("tweens"); };
    systems.audio = [&] { journal.push_back("audio"); };
    systems.render = [&] { journal.push_back("render"); };
    // The routine waits before its first note, so starting it writes nothing. It reaches the
    // journal through the function and not through a capture: the lambda is a temporary that is
    // gone after this statement, while the coroutine runs on and would read captures from a dead
    // object.
    runtime.StartRoutine([]() -> platform::Routine {
        for (;;) {
            co_await platform::NextFrame();
            testing_support::Journal().push_back("routine");
        }
    }());
    TakeJournal();
    // As long as the frame below, so that physics runs exactly once in it.
    platform::Time::SetFixedDeltaTime(0.02f);

    runtime.RunFrame(0.02);
    EXPECT_EQ(TakeJournal(), (Strings{"input", "r.first", "r.physics", "world", "r.update", "network", "routine",
                                      "tweens", "r.late", "audio", "render"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndFrameTimeIsCapped) {
    platform::Time::SetFixedDeltaTime(0.02f);
    platform::Time::SetMaximumDeltaTime(0.1f);
    int steps = 0;
    runtime.Systems().physicsStep = [&](float step) {
        EXPECT_FLOAT_EQ(step, 0.02f);
        ++steps;
    };
    // 0.05 / 0.02 gives 2 whole steps.
    runtime.RunFrame(0.05);  // 2 steps, 0.01 carried over
    EXPECT_EQ(steps, 2);
    runtime.RunFrame(5.0);  // capped to 0.1 s: 5 more steps (0.11 s accumulated)
    EXPECT_EQ(steps, 7);
    EXPECT_FLOAT_EQ(platform::Time::DeltaTime(), 0.1f);

    // At scale zero no time is added for physics, so the 0.01 s left over never grows into a step,
    // while the unscaled time goes on.
    platform::Time::SetTimeScale(0.0f);
    runtime.RunFrame(0.1);
    EXPECT_EQ(steps, 7);
    EXPECT_FLOAT_EQ(platform::Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(platform::Time::UnscaledDeltaTime(), 0.1f);
    // Real time is neither capped nor scaled: 0.05 + 5.0 + 0.1 = 5.15.
    EXPECT_NEAR(platform::Time::RealtimeSinceStartup(), 5.15, 1e-9);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAtTheEndOfTheFrame) {
    auto& parent = runtime.CreateObject("P");
    auto& child = runtime.CreateObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>().label = "c";
    platform::Ref<platform::SceneObject> childHandle(&child);
    // Destroying the parent has to clear handles to components below it too, not only those to
    // objects.
    platform::Ref<Recorder> componentHandle(child.GetComponent<Recorder>());
    runtime.RunFrame(kFrame);
    TakeJournal();

    runtime.Destroy(parent);
    runtime.Destroy(parent);  // twice is harmless
    runtime.RunFrame(kFrame);
    // One disable and one destroy, although the parent was handed over twice.
    EXPECT_EQ(TakeJournal(), (Strings{"c.update", "c.late", "c.disable", "c.destroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(runtime.ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, BehavioursDestroyedBeforeTheirFirstFrameAreForgotten) {
    auto& doomed = runtime.CreateObject("Doomed");
    doomed.AddComponent<Recorder>().label = "d";
    auto& alsoDoomed = runtime.CreateObject("Also");
    auto& removed = alsoDoomed.AddComponent<Recorder>();
    runtime.CreateObject("Kept").AddComponent<Recorder>().label = "k";
    // Both recorders are still waiting for their first frame when they go, one with its object and
    // one alone. If the runtime kept them on its waiting list, the next frame would call into
    // freed memory.
    runtime.DestroyImmediate(doomed);
    runtime.DestroyImmediate(removed);
    TakeJournal();
    runtime.RunFrame(kFrame);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"k.first", "k.update", "k.late", "k.update", "k.late"}));
}

TEST_F(LifecycleTest, BehavioursSwitchedOffBeforeTheirFirstFrameStartWhenBackOn) {
    auto& hidden = runtime.CreateObject("Hidden");
    hidden.AddComponent<Recorder>().label = "h";
    hidden.SetActive(false);
    auto& object = runtime.CreateObject("Off");
    auto& off = object.AddComponent<Recorder>();
    off.label = "o";
    off.SetEnabled(false);
    TakeJournal();
    runtime.RunFrame(kFrame);  // nothing live waits for its first frame
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), Strings{});
    // Switched on in the reverse of the order they were added, so that the two orders can be told
    // apart below.
    off.SetEnabled(true);
    hidden.SetActive(true);
    TakeJournal();
    runtime.RunFrame(kFrame);
    // First frames in the order they were added; updates in the order they were enabled.
    EXPECT_EQ(TakeJournal(), (Strings{"h.first", "o.first", "o.update", "h.update", "o.late", "h.late"}));
}

TEST_F(LifecycleTest, RemovingOneComponentLeavesTheOthers) {
    auto& object = runtime.CreateObject("A");
    auto& first = object.AddComponent<Recorder>();
    first.label = "one";
    object.AddComponent<Recorder>().label = "two";
    TakeJournal();
    // Like an object, a single component stays until the end of the frame: "one" still gets all
    // its hooks before it is disabled and destroyed.
    runtime.Destroy(first);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"one.first", "two.first", "one.update", "two.update", "one.late",
                                      "two.late", "one.disable", "one.destroy"}));
    ASSERT_EQ(object.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(object.GetComponent<Recorder>()->label, "two");
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveBehaviours) {
    runtime.CreateObject("A").AddComponent<Recorder>();
    runtime.RunFrame(kFrame);
    TakeJournal();
    runtime.SetApplicationPaused(true);
    // Pausing while already paused is no change and reaches nobody, so the journal has one pause.
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    // Quit is told first, while the behaviours are still enabled; disable and destroy follow.
    runtime.Shutdown();
    EXPECT_EQ(TakeJournal(), (Strings{"r.pause", "r.resume", "r.quit", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Recorder {
        // A plain exception, unlike the ContentError of the next test, is caught around the single
        // hook and counted.
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    runtime.CreateObject("Bad").AddComponent<Faulty>().label = "bad";
    runtime.CreateObject("Good").AddComponent<Recorder>().label = "good";
    platform::LogCapture log;
    runtime.RunFrame(kFrame);
    EXPECT_EQ(runtime.HookErrorCount(), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
    auto journal = TakeJournal();
    // The faulty recorder writes entries of its own as well, so only the one that matters is
    // looked for.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.update"), journal.end());
}

// Broken content is not one hook's fault: it goes through to whoever runs the frame or the load, once,
// with nothing logged; the hooks of going away still only log it, so that taking down never stops.
TEST_F(LifecycleTest, AContentErrorGoesThroughToWhoRunsTheFrame) {
    struct Broken : Recorder {
        // Selects the hook that throws. Left empty, only the destroy hook does, which throws in
        // any case.
        const char* when = "";
        void OnCreate() override {
            Recorder::OnCreate();
            // Made into a string because comparing two char pointers would compare addresses, not
            // text.
            if (std::string(when) == "create") throw platform::ContentError("Tuning.json: speed: must be above 0");
        }
        void OnUpdate() override {
            if (std::string(when) == "update") throw platform::ContentError("Tuning.json: speed: must be above 0");
        }
        void OnDestroyed() override { throw platform::ContentError("Tuning.json: gone: broken too"); }
    };
    platform::LogCapture log;
    struct AtCreation : Broken {
        // Creation runs inside AddComponent, so a value assigned to what it returns would come too
        // late; the constructor is the last chance.
        AtCreation() { when = "create"; }
    };
    EXPECT_THROW(runtime.CreateObject("Bad").AddComponent<AtCreation>(), platform::ContentError);

    // Here the assignment afterwards is early enough, since no update runs before the next frame.
    runtime.CreateObject("Later").AddComponent<Broken>().when = "update";
    auto& after = runtime.CreateObject("After").AddComponent<Recorder>();
    after.label = "after";
    TakeJournal();
    EXPECT_THROW(runtime.RunFrame(kFrame), platform::ContentError);
    auto journal = TakeJournal();
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "after.update"), journal.end()) << "the frame stops there";
    // Neither the failed creation nor the failed update counts as a hook error, because both were
    // passed on to the caller.
    EXPECT_EQ(runtime.HookErrorCount(), 0);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "must be above 0"));

    runtime.Shutdown();
    // The object whose creation threw is still in the scene and is told of destruction too, since
    // its create hook did start: one error from it and one from "Later".
    EXPECT_EQ(runtime.HookErrorCount(), 2) << "both destroy hooks ran and were logged";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "broken too"));
}

TEST_F(LifecycleTest, FindsOnlyActiveObjectsOfAType) {
    auto& hidden = runtime.CreateObject("Hidden");
    // Added first, so a search that ignored the active state would come upon this one before the
    // other.
    hidden.AddComponent<Recorder>().label = "hidden";
    hidden.SetActive(false);
    auto& parent = runtime.CreateObject("Parent");
    // Placed below a parent, so the search has to go further than the root objects.
    auto& shown = runtime.CreateObject("Shown", &parent.GetTransform());
    shown.AddComponent<Recorder>().label = "shown";
    ASSERT_NE(runtime.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(runtime.FindObjectOfType<Recorder>()->label, "shown");
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>().size(), 1u);
}

}  // namespace
