// The shipped scenes in their order: the menu is the first scene, a picked song leads through the
// loading popup and the fading transition to the game scene, and the game leads back to the menu.
#include "Registration.h"

#include "songs/DataManager.h"
#include "songs/MainMenu.h"
#include "songs/SongItemUI.h"
#include "songs/SongLoader.h"
#include "support/TempAssets.h"

#include "assets/AssetDatabase.h"
#include "framework/events/Messenger.h"
#include "framework/transitions/SceneTransitionManager.h"
#include "services/core/Bootstrap.h"

#include "ads/ScriptedAdMediation.h"
#include "attribution/RecordingAttribution.h"
#include "io/DataFolder.h"
#include "io/SongHost.h"
#include "scene/Runtime.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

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
        platform::DataFolder::SetPath(data.Root());
        Lyrant::DataManager::Clear();
        Lyrant::SongLoader::Stop();
        platform::SongHost::SetBaseAddress(platform::SongHost::FileAddress(RILLWAY_SONGS_DIR));
        InstallStartupHooks(runtime);
        runtime.sceneLoaded.Subscribe([this](platform::Scene& scene, platform::LoadSceneMode) {
            loads.push_back(scene.BuildIndex());
        });
    }
    ~SceneFlowContentTest() override { Lyrant::SongLoader::Stop(); }

    // Runs until the transitions are over and scene `index` is on, at most `seconds`.
    void RunTo(int index, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            runtime.RunFrame(1.0 / 60.0);
            SceneTransitionManager* manager = SceneTransitionManager::Instance();
            if (runtime.ActiveScene().BuildIndex() == index && manager &&
                manager->Machine().CurrentState() == SceneTransitionManager::State::Idle) {
                return;
            }
        }
    }
    // Taps the play button of the menu's first row, as a player does.
    void PickTheFirstSong() {
        runtime.RunFrame(1.0 / 60.0);
        std::vector<Lyrant::SongItemUI*> rows = runtime.FindObjectsOfType<Lyrant::SongItemUI>();
        ASSERT_FALSE(rows.empty());
        auto& ui = runtime.Extension<platform::UiSystem>();
        ui.UpdateLayout();
        const platform::vec2 point = rows.front()->PlayButton()->Owner().GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
        ui.InjectPointer(0, point, platform::PointerAction::Down);
        runtime.RunFrame(1.0 / 60.0);
        ui.InjectPointer(0, point, platform::PointerAction::Up);
        runtime.RunFrame(1.0 / 60.0);
    }

    testing_support::TempAssets data;
    // The first scene's services talk to the two outside SDKs.
    platform::ScriptedAdMediation ads;
    platform::ScopedAdMediation adsInstalled{ads};
    platform::RecordingAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled{attribution};
    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
    std::vector<int> loads;
};

TEST_F(SceneFlowContentTest, TheMenuLeadsToTheGameAndTheGameBackToTheMenu) {
    runtime.Boot(0);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Menu");
    PickTheFirstSong();
    RunTo(1, 5.0);
    ASSERT_EQ(runtime.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));

    // As the end of a game will: back to the menu through the transition. It is built anew and plays
    // the selected song's melody again, from the cache.
    SceneTransitionManager::LoadScene(0);
    RunTo(0, 5.0);
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 0);
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(runtime.FindObjectsOfType<Lyrant::SongItemUI>().empty());
    for (int i = 0; i < 60 && !(Lyrant::MainMenu::Instance() && Lyrant::MainMenu::Instance()->Background()); ++i) {
        runtime.RunFrame(1.0 / 60.0);
    }
    ASSERT_NE(Lyrant::MainMenu::Instance(), nullptr);
    EXPECT_NE(Lyrant::MainMenu::Instance()->Background(), nullptr);
    EXPECT_FALSE(SceneTransitionManager::Instance()->Owner().ActiveSelf()) << "the overlay sleeps again";
    // The menu's second bootstrap gave way to the first, whose services went on.
    EXPECT_EQ(runtime.FindObjectsOfType<Velnora::Orbelkit::Bootstrap>().size(), 1u);
    EXPECT_EQ(ads.CountOf("Init "), 1);
    EXPECT_EQ(runtime.HookErrorCount(), 0);

    // And on to the game again.
    PickTheFirstSong();
    RunTo(1, 5.0);
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
