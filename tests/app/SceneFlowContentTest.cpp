// The shipped scenes in their order: the boot scene opens the game scene through the fading
// transition, at the start of the run and whenever a transition leads back to it.
#include "Registration.h"

#include "assets/AssetDatabase.h"
#include "framework/events/Messenger.h"
#include "framework/transitions/SceneTransitionManager.h"
#include "services/core/Bootstrap.h"

#include "ads/ScriptedAdMediation.h"
#include "attribution/RecordingAttribution.h"
#include "scene/Runtime.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Halcor::SceneTransitionManager;

class SceneFlowContentTest : public ::testing::Test {
protected:
    SceneFlowContentTest() {
        RegisterTypes();
        platform::Screen::SetSize(540, 960);
        platform::Screen::ResetSafeArea();
        Halcor::Messenger::Cleanup();
        InstallStartupHooks(runtime);
        runtime.sceneLoaded.Subscribe([this](platform::Scene& scene, platform::LoadSceneMode) {
            loads.push_back(scene.BuildIndex());
        });
    }
    // Runs until the transitions are over and the game scene is on, at most `seconds`.
    void RunToTheGame(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            runtime.RunFrame(1.0 / 60.0);
            SceneTransitionManager* manager = SceneTransitionManager::Instance();
            if (runtime.ActiveScene().BuildIndex() == 1 && manager &&
                manager->Machine().CurrentState() == SceneTransitionManager::State::Idle) {
                return;
            }
        }
    }

    // The boot scene's services talk to the two outside SDKs.
    platform::ScriptedAdMediation ads;
    platform::ScopedAdMediation adsInstalled{ads};
    platform::RecordingAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled{attribution};
    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
    std::vector<int> loads;
};

TEST_F(SceneFlowContentTest, BackToTheBootSceneLeadsOnToTheGameAgain) {
    runtime.Boot(0);
    RunToTheGame(3.0);
    ASSERT_EQ(runtime.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));

    // As the end of a game will: back to scene 0 through the transition.
    SceneTransitionManager::LoadScene(0);
    RunToTheGame(5.0);
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 1) << "the boot scene's request was not dropped";
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_FALSE(SceneTransitionManager::Instance()->Owner().ActiveSelf()) << "the overlay sleeps again";
    // The boot scene's second bootstrap gave way to the first, whose services went on.
    EXPECT_EQ(runtime.FindObjectsOfType<Velnora::Orbelkit::Bootstrap>().size(), 1u);
    EXPECT_EQ(ads.CountOf("Init "), 1);
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}

}  // namespace
