/*
 * Drives the scene transition manager frame by frame and checks when it covers the screen, loads
 * and uncovers it again. LoadScene brings in the overlay from its template if there is none and
 * starts FadeIn; the machine then passes through Loading and FadeOut back to Idle, where the
 * overlay is inactive. Frame advances the runtime and logs the state it ended in, and the timing
 * checks are counted from that log. A request made before the new scene is in is dropped, whereas
 * one made by the new scene is held until the fade-out ends.
 */
#include "framework/behaviours/ButtonLoadScene.h"
#include "framework/transitions/SceneTransitionConfig.h"
#include "framework/transitions/SceneTransitionManager.h"

#include "anim/Animation.h"
#include "anim/AnimationClip.h"
#include "assets/AssetDatabase.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"
#include "ui/Button.h"
#include "ui/UiGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Halcor::SceneTransitionManager;
using State = SceneTransitionManager::State;

// The timings below are reached in whole frames of this length: 0.2 s is 12 frames and 0.5 s is
// 30.
constexpr double kFrame = 1.0 / 60.0;

// Asks for a scene on its first frame, as a boot scene does.
class AskForSceneOnFirstFrame : public platform::Behaviour {
    RW_TYPE_NAME("Tests.AskForSceneOnFirstFrame");

public:
    static void Describe(platform::StructFields<AskForSceneOnFirstFrame>& fields) {
        fields.Field("sceneIndex", &AskForSceneOnFirstFrame::_sceneIndex);
    }

protected:
    void OnFirstFrame() override { SceneTransitionManager::LoadScene(_sceneIndex); }

private:
    int _sceneIndex = 0;
};

// Three scenes, and an overlay whose clips last 1 s and 0.5 s: the manager must play them in the
// configured 0.2 s each all the same.
class SceneTransitionTest : public ::testing::Test {
protected:
    // Types are registered and files written before Boot, since the JSON refers to components and
    // assets by type name. The build list gives the indices used throughout: Boot is 0, Game 1 and
    // Menu 2.
    SceneTransitionTest() {
        auto& registry = platform::TypeRegistry::Global();
        registry.Register<platform::UiGroup>();
        registry.Register<platform::Animation>();
        registry.Register<platform::AnimationClip>();
        registry.Register<Halcor::SceneTransitionConfig>();
        registry.Register<SceneTransitionManager>();
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Boot", "Scenes/Game", "Scenes/Menu"]})");
        for (const char* name : {"Boot", "Game", "Menu"}) {
            assets.Write(std::string("Scenes/") + name,
                         R"({"scene": ")" + std::string(name) + R"(", "objects": [{"name": "Marker"}]})");
        }
        assets.Write("SingletonAssets/Halcor.SceneTransitionConfig",
                     R"({"type": "Halcor.SceneTransitionConfig",
            "fadeInDuration": 0.2, "loadingDuration": 0.5, "fadeOutDuration": 0.2,
            "template": {"asset": "Templates/Overlay"}})");
        assets.Write("Anim/FadeIn", R"({"type": "platform.AnimationClip", "name": "FadeIn", "curves": [
            {"property": "groupAlpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})");
        assets.Write("Anim/FadeOut", R"({"type": "platform.AnimationClip", "name": "FadeOut", "curves": [
            {"property": "groupAlpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]})");
        WriteOverlay(R"([{"asset": "Anim/FadeIn"}, {"asset": "Anim/FadeOut"}])");
        runtime.Boot(0);
    }

    // Takes the clip list as JSON text, so a test can write the template again with other clips.
    // The group starts at alpha 0, nothing plays by itself, and unscaledTime lets the clips run
    // even with the time scale at 0.
    void WriteOverlay(const std::string& clips) {
        assets.Write("Templates/Overlay", R"({"root": {"name": "Overlay", "components": [
            {"type": "platform.UiGroup", "alpha": 0},
            {"type": "platform.Animation", "playAutomatically": false, "unscaledTime": true, "clips": )" +
                                              clips + R"(},
            {"type": "Halcor.SceneTransitionManager"}]}})");
    }

    // Runs frames until the manager is idle again (at most five seconds); returns the seconds taken.
    double RunToIdle() {
        // Measured with real time, which goes on when the time scale is 0. The 300 frames are the
        // five seconds of the limit, which keeps a stuck machine from hanging the test.
        const double start = runtime.GetTime().realtimeSinceStartup;
        for (int i = 0; i < 300 && Machine().CurrentState() != State::Idle; ++i) Frame();
        return runtime.GetTime().realtimeSinceStartup - start;
    }
    void Frame() {
        runtime.RunFrame(kFrame);
        stateLog.push_back(Machine().ToString());
    }
    // When a state was first seen, in seconds after the first logged frame ending in it (frame count).
    int FirstFrameIn(const std::string& state) const {
        // Counted from 1: a state logged by the first frame gives 1. One entered and left within a
        // single frame is not in the log, and gives -1.
        for (std::size_t i = 0; i < stateLog.size(); ++i) {
            if (stateLog[i] == state) return static_cast<int>(i) + 1;
        }
        return -1;
    }

    // Dereferences Instance, so it and the helpers built on it need an overlay to exist; LoadScene
    // must have made one first.
    SceneTransitionManager& Manager() { return *SceneTransitionManager::Instance(); }
    const Halcor::StateMachine<State>& Machine() { return Manager().Machine(); }
    float OverlayAlpha() { return Manager().Owner().GetComponent<platform::UiGroup>()->Alpha(); }
    int ActiveScene() { return runtime.ActiveScene().BuildIndex(); }
    // Looks at root objects and adds the persistent scene by hand, since an overlay kept across
    // loads would not be found in the scene that was loaded.
    int ManagerCount() {
        int count = 0;
        for (platform::Scene* scene : runtime.LoadedScenes()) {
            for (platform::SceneObject* root : scene->RootObjects())
                count += root->GetComponent<SceneTransitionManager>() ? 1 : 0;
        }
        for (platform::SceneObject* root : runtime.PersistentScene().RootObjects()) {
            count += root->GetComponent<SceneTransitionManager>() ? 1 : 0;
        }
        return count;
    }

    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    std::vector<std::string> stateLog;
};

// The parameter is the time scale the whole transition runs under.
class SceneTransitionTimingTest : public SceneTransitionTest, public ::testing::WithParamInterface<float> {};

TEST_P(SceneTransitionTimingTest, FadesInLoadsWhileCoveredAndFadesOutOnRealTime) {
    platform::Time::SetTimeScale(GetParam());
    int loads = 0;
    runtime.sceneLoaded.Subscribe([&loads](platform::Scene&, platform::LoadSceneMode) { ++loads; });

    SceneTransitionManager::LoadScene(1);
    EXPECT_EQ(Machine().ToString(), "FadeIn");
    EXPECT_TRUE(Manager().Owner().ActiveInHierarchy());

    for (int i = 0; i < 13; ++i) Frame();  // 0.217 s: the fade-in is over
    EXPECT_NEAR(OverlayAlpha(), 1.0f, 1e-6f) << "the one-second clip played in 0.2 s";
    // 37 frames so far, and 0.617 s is still short of the 0.7 s at which loading may start.
    for (int i = 0; i < 24; ++i) Frame();  // 0.617 s: still covered, the old scene still there
    EXPECT_EQ(Machine().ToString(), "FadeIn");
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_EQ(loads, 0);

    const double took = RunToIdle();
    const int loading = FirstFrameIn("Loading");
    const int fadeOut = FirstFrameIn("FadeOut");
    const int idle = FirstFrameIn("Idle");
    ASSERT_GT(loading, 0);
    // 0.2 s of fade-in and 0.5 s covered make 0.7 s, or 42 frames; the tolerance of a frame and a
    // half admits frames 41 to 43.
    EXPECT_NEAR(loading * kFrame, 0.7, 1.5 * kFrame) << "after the fade-in and the covered time";
    EXPECT_EQ(fadeOut, loading + 1) << "the frame after the new scene was activated";
    EXPECT_NEAR((idle - fadeOut) * kFrame, 0.2, 1.5 * kFrame);
    // The 37 frames run by hand come before RunToIdle's clock starts, so they are added to reach
    // the full 0.2 + 0.5 + 0.2 s.
    EXPECT_NEAR(37 * kFrame + took, 0.9, 3 * kFrame);

    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Machine().CurrentState(), State::Idle);
    EXPECT_FALSE(Manager().Owner().ActiveSelf()) << "the overlay sleeps between transitions";
    EXPECT_LT(OverlayAlpha(), 0.2f) << "the half-second clip ran in 0.2 s (but for its last frame or two)";
    // The scale is global and would carry over into the next test.
    platform::Time::SetTimeScale(1.0f);
}

// At scale 0 the game clock stands still, so a fade timed by it would not finish.
INSTANTIATE_TEST_SUITE_P(TimeScales, SceneTransitionTimingTest, ::testing::Values(1.0f, 0.0f));

TEST_F(SceneTransitionTest, ARequestDuringATransitionIsDropped) {
    int loads = 0;
    runtime.sceneLoaded.Subscribe([&loads](platform::Scene&, platform::LoadSceneMode) { ++loads; });
    SceneTransitionManager::LoadScene(1);
    SceneTransitionManager::LoadScene(2);  // the same frame
    EXPECT_EQ(Manager().SceneIndex(), 1);
    // 30 frames are 0.5 s, between the end of the fade-in at 0.2 s and the load at 0.7 s.
    for (int i = 0; i < 30; ++i) Frame();
    SceneTransitionManager::ReloadScene();  // while covered, still from the old scene
    RunToIdle();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(ManagerCount(), 1);
}

// The scene a transition brings in may ask for the next one at once (a boot scene does, on its first
// frame) or while the overlay fades out: the next transition starts when this one is over.
TEST_F(SceneTransitionTest, TheSceneBroughtInStartsTheNextOneOnceTheTransitionIsOver) {
    platform::TypeRegistry::Global().Register<AskForSceneOnFirstFrame>();
    // Replaces the Menu file before its load, so the scene asks for scene 1 as soon as it runs.
    assets.Write("Scenes/Menu", R"({"scene": "Menu", "objects": [{"name": "Marker", "components": [
        {"type": "Tests.AskForSceneOnFirstFrame", "sceneIndex": 1}]}]})");
    std::vector<int> loads;
    runtime.sceneLoaded.Subscribe([&loads](platform::Scene& scene, platform::LoadSceneMode) {
        loads.push_back(scene.BuildIndex());
    });
    for (bool laterRequest : {false, true}) {
        SCOPED_TRACE(laterRequest);
        loads.clear();
        SceneTransitionManager::LoadScene(2);
        while (Machine().CurrentState() != State::FadeOut) Frame();
        EXPECT_EQ(ActiveScene(), 2);
        // Now that Menu is the active scene, its request is kept in NextSceneIndex instead of
        // dropped.
        EXPECT_EQ(Manager().NextSceneIndex(), 1) << "asked on the new scene's first frame";
        if (laterRequest) SceneTransitionManager::LoadScene(0);  // a second request is dropped
        while (Machine().CurrentState() == State::FadeOut) Frame();
        EXPECT_EQ(Machine().CurrentState(), State::FadeIn) << "the next transition began as this one ended";
        EXPECT_TRUE(Manager().Owner().ActiveSelf());
        // Idle is not passed between the two transitions, so this runs through the whole second
        // one.
        RunToIdle();
        EXPECT_EQ(ActiveScene(), 1);
        EXPECT_EQ(loads, (std::vector<int>{2, 1}));
        EXPECT_FALSE(Manager().Owner().ActiveSelf());
        EXPECT_EQ(Manager().NextSceneIndex(), std::nullopt);
    }
}

TEST_F(SceneTransitionTest, ReloadSceneLoadsTheActiveSceneAgain) {
    SceneTransitionManager::LoadScene(2);
    RunToIdle();
    // A Ref rather than a pointer: it turns empty when the reload destroys the old marker, though
    // the new scene has one of the same name.
    platform::Ref<platform::SceneObject> marker = runtime.ActiveScene().RootObjects().front();
    ASSERT_TRUE(marker);

    SceneTransitionManager::ReloadScene();
    EXPECT_EQ(Manager().SceneIndex(), 2);
    // A full transition takes 0.9 s; anything much shorter would mean that a phase was skipped.
    EXPECT_GT(RunToIdle(), 0.85);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_TRUE(marker.Empty()) << "the scene was built anew";
    EXPECT_EQ(runtime.ActiveScene().RootObjects().size(), 1u);
}

TEST_F(SceneTransitionTest, SceneButtonsGoThroughTheTransitionAndAreDroppedDuringOne) {
    // Buttons in the surviving overlay's company, so that they outlive the loads.
    platform::SceneObject& buttons = runtime.CreateObject("Buttons");
    runtime.DontDestroyOnLoad(buttons);
    buttons.AddComponent<platform::Button>();
    auto& load = buttons.AddComponent<Halcor::ButtonLoadScene>();
    auto& reload = buttons.AddComponent<Halcor::ButtonReloadScene>();
    int clicks = 0;
    load.OnButtonClick += Callback<>::From(this, [&clicks] { ++clicks; });

    SceneTransitionManager::LoadScene(2);
    Frame();
    load.Button_OnClick();  // its scene index 0, during the transition
    EXPECT_EQ(clicks, 1) << "the click is still announced";
    RunToIdle();
    EXPECT_EQ(ActiveScene(), 2) << "its load was dropped";

    reload.Button_OnClick();
    EXPECT_EQ(Machine().CurrentState(), State::FadeIn);
    RunToIdle();
    EXPECT_EQ(ActiveScene(), 2);
    // The same button as before, now pressed while idle, so its scene 0 is loaded.
    load.Button_OnClick();
    RunToIdle();
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(SceneTransitionTest, TheOverlayIsReusedAndOutlivesSceneLoads) {
    SceneTransitionManager::LoadScene(1);
    SceneTransitionManager* first = &Manager();
    RunToIdle();
    ASSERT_EQ(SceneTransitionManager::Instance(), first) << "it survived the load";
    EXPECT_FALSE(first->Owner().ActiveSelf());

    runtime.LoadSceneNow(2);  // a load without a transition keeps it too
    SceneTransitionManager::LoadScene(0);
    EXPECT_EQ(SceneTransitionManager::Instance(), first);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    RunToIdle();
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_EQ(ManagerCount(), 1);

    runtime.DestroyImmediate(first->Owner());
    EXPECT_EQ(SceneTransitionManager::Instance(), nullptr);
    SceneTransitionManager::LoadScene(1);
    ASSERT_NE(SceneTransitionManager::Instance(), nullptr) << "a destroyed overlay is made anew";
    RunToIdle();
    EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(SceneTransitionTest, AnUnknownSceneFailsAndLeavesTheOverlayAsleep) {
    // Valid indices are 0 to 2. The overlay has been made by the time the index is refused, which
    // is why Instance is not null below.
    EXPECT_THROW(SceneTransitionManager::LoadScene(3), std::out_of_range);
    ASSERT_NE(SceneTransitionManager::Instance(), nullptr);
    EXPECT_EQ(Machine().CurrentState(), State::Idle);
    EXPECT_FALSE(Manager().Owner().ActiveSelf());
    SceneTransitionManager::LoadScene(1);
    RunToIdle();
    EXPECT_EQ(ActiveScene(), 1) << "the next request works";
}

TEST_F(SceneTransitionTest, AnOverlayWithoutBothClipsIsRefused) {
    // Must come before the first LoadScene, because an overlay that has been made is reused and
    // the template not read again.
    WriteOverlay(R"([{"asset": "Anim/FadeIn"}])");
    EXPECT_THROW(SceneTransitionManager::LoadScene(1), std::runtime_error);
    EXPECT_EQ(SceneTransitionManager::Instance(), nullptr);
    EXPECT_EQ(ManagerCount(), 0) << "no half-made overlay is left behind";
    EXPECT_EQ(ActiveScene(), 0);
}

}  // namespace
