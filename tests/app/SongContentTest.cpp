// The packaged song content: the catalogue, the song-loading popup and its labels, through the types the
// game registers, with the first song's stems on a song host folder of the test's own.
#include "Registration.h"

#include "songs/DataManager.h"
#include "songs/GameMaster.h"
#include "songs/LoadSongHandler.h"
#include "songs/SongLoader.h"
#include "songs/SongTrackLoader.h"

#include "framework/audio/AudioHelper.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/persistence/DataHelper.h"
#include "framework/popups/PopupHelper.h"
#include "framework/popups/PopupRootSetter.h"
#include "framework/transitions/SceneTransitionManager.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "io/DataFolder.h"
#include "io/SongHost.h"
#include "scene/Runtime.h"
#include "support/Mp3Fixture.h"
#include "support/TempAssets.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Lyrant::LoadSongHandler;

// The fixture sets up a small stage for the shipped popup: registered types, an empty data folder,
// a song host that is a plain folder with five tones, and a canvas with a popup root. A test opens
// the popup, steps time by running frames of a sixtieth of a second, and reads the popup's parts
// by their path in the template. The song loader, the data manager, the data folder and the
// download settings are reached statically and outlive a runtime, so they are reset around each
// test. The start-up test works without the fixture and does the same resetting by hand.
class SongContentTest : public ::testing::Test {
protected:
    SongContentTest() {
        RegisterTypes();
        platform::DataFolder::SetPath(data.Root());
        Lyrant::DataManager::Clear();
        Lyrant::SongLoader::Unload();
        // The first song of the shipped catalogue, as short tones.
        for (int j = 0; j < 5; ++j) {
            // The paths must be those the catalogue gives for its first song, or the load fails.
            // The stems differ in pitch, from 220 for the first to 1100 for the fifth.
            testing_support::WriteMp3(host.Root() / "tidewater" / ("stem" + std::to_string(j) + ".mp3"),
                                      testing_support::Tone(8820, 220.0 * (j + 1), 0.3));
        }
        platform::SongHost::SetBaseAddress(platform::SongHost::FileAddress(host.Root()));
        platform::Screen::SetSize(540, 960);
        platform::SceneObject& canvas = runtime.CreateObject("UI");
        canvas.AddComponent<platform::RectTransform>();
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& root = runtime.CreateObject("Popups", &canvas.GetTransform());
        root.AddComponent<platform::RectTransform>();
        root.AddComponent<Halcor::PopupRootSetter>();
        runtime.Extension<platform::UiSystem>();
    }
    ~SongContentTest() override {
        // A test may have throttled the downloads; left as it is, that would slow the loads of
        // later tests in this process.
        Lyrant::SongTrackLoader::DownloadSettings() = {};
        Lyrant::SongLoader::Unload();
        Lyrant::DataManager::Clear();
        platform::DataFolder::SetPath(_previous);
    }

    // Runs no frame, so the caller can check the popup as it stands right after its creation.
    LoadSongHandler& Open() {
        auto& database = platform::AssetDatabase::Of(runtime);
        return Halcor::PopupHelper::Create<LoadSongHandler>(&database.LoadTemplate("Templates/Popups/PopupLoadSong")->Root());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(1.0 / 60.0);
    }
    static platform::SceneObject& Part(LoadSongHandler& popup, const char* path) {
        platform::Transform* part = popup.GetTransform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part->Owner();
    }
    static std::string Text(LoadSongHandler& popup, const char* path) {
        return Part(popup, path).GetComponent<platform::UiText>()->Text();
    }
    static bool Spinning(LoadSongHandler& popup) {
        auto* disc = Part(popup, "Panel/Disc").GetComponent<Halcor::AutoTransform>();
        return disc->Tween().IsPlaying();
    }
    // Taps through the pointer input instead of calling the button's handler. The layout is
    // updated first so that the rectangle's centre is current, and one frame runs after the
    // release, so checks that follow see the popup one frame later.
    void Tap(LoadSongHandler& popup, const char* path) {
        auto& ui = runtime.Extension<platform::UiSystem>();
        ui.UpdateLayout();
        const platform::vec2 at = Part(popup, path).GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
        ui.InjectPointer(0, at, platform::PointerAction::Down);
        ui.InjectPointer(0, at, platform::PointerAction::Up);
        Frames(1);
    }

    // Initialised before the constructor's body redirects the data folder, so it holds the path to
    // restore. Members are destroyed in reverse order: the runtime goes first, while both
    // temporary folders still exist.
    fs::path _previous = platform::DataFolder::Path();
    testing_support::TempAssets data;
    testing_support::TempAssets host;
    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(SongContentTest, ThePopupLoadsTheSelectedSongShowingItsProgressThenOpensTheGame) {
    // Set before the popup opens, so the load is slow enough for the checks after three frames to
    // find it partly done.
    Lyrant::SongTrackLoader::DownloadSettings().bytesPerFrame = 1024;
    LoadSongHandler& popup = Open();
    EXPECT_EQ(Text(popup, "Panel/Message"), "Loading");
    EXPECT_FALSE(Part(popup, "Panel/Retry").ActiveSelf());
    EXPECT_FALSE(Part(popup, "Panel/Back").ActiveSelf());
    Frames(3);
    EXPECT_TRUE(Spinning(popup));
    EXPECT_EQ(Text(popup, "Panel/Song"), "Tidewater - Marlow Reed");
    // The stems trickle in a kilobyte a frame: the popup counts them up.
    EXPECT_NE(Text(popup, "Panel/Progress/Bytes").find(" of 0.0"), std::string::npos) << Text(popup, "Panel/Progress/Bytes");
    const float fill = Part(popup, "Panel/Progress/Fill").GetComponent<platform::Image>()->FillAmount();
    EXPECT_GT(fill, 0.0f);
    EXPECT_LT(fill, 1.0f);

    // Gives up after 300 frames, five seconds of game time, and the assertion then prints the
    // loader's error. No frame runs once the song is loaded, so the scene transition must already
    // exist by then.
    for (int i = 0; i < 300 && !Lyrant::SongLoader::Loaded(); ++i) Frames(1);
    ASSERT_TRUE(Lyrant::SongLoader::Loaded()) << Lyrant::SongLoader::LastError();
    ASSERT_NE(Halcor::SceneTransitionManager::Instance(), nullptr) << "the completed load moves on";
    EXPECT_EQ(Halcor::SceneTransitionManager::Instance()->SceneIndex(), LoadSongHandler::GameSceneIndex);
    // The stems are kept in the data folder under the song's title and the stem's number, not
    // under their names on the host.
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(fs::exists(data.Root() / ("Tidewater_" + std::to_string(j) + ".mp3")));
}

TEST_F(SongContentTest, AFailedLoadOffersARetryThatLoadsAgain) {
    // One missing stem of five is enough to fail the whole load. It is moved aside, not deleted,
    // so that the retry can find it again.
    fs::rename(host.Root() / "tidewater" / "stem3.mp3", host.Root() / "aside.mp3");
    LoadSongHandler& popup = Open();
    Frames(10);
    EXPECT_TRUE(popup.ShowsError());
    EXPECT_EQ(Text(popup, "Panel/Message"), "Failed to load song");
    EXPECT_TRUE(Part(popup, "Panel/Retry").ActiveSelf());
    EXPECT_TRUE(Part(popup, "Panel/Back").ActiveSelf());
    EXPECT_FALSE(Spinning(popup));
    EXPECT_EQ(Halcor::SceneTransitionManager::Instance(), nullptr);

    fs::rename(host.Root() / "aside.mp3", host.Root() / "tidewater" / "stem3.mp3");
    Frames(30);  // the popup has opened and takes taps
    Tap(popup, "Panel/Retry");
    EXPECT_EQ(Text(popup, "Panel/Message"), "Loading");
    EXPECT_FALSE(Part(popup, "Panel/Retry").ActiveSelf());
    EXPECT_TRUE(Spinning(popup)) << "the disc spins again";
    Frames(10);
    EXPECT_TRUE(Lyrant::SongLoader::Loaded()) << Lyrant::SongLoader::LastError();
    ASSERT_NE(Halcor::SceneTransitionManager::Instance(), nullptr);
    EXPECT_EQ(Halcor::SceneTransitionManager::Instance()->SceneIndex(), 1);
}

// Before the first scene loads, the template's start-up object exists and its saved switches are in
// force; it survives the scenes that follow.
TEST(SongStartUpTest, TheTemplatesSwitchesApplyBeforeTheFirstSceneLoads) {
    RegisterTypes();
    testing_support::TempAssets data;
    const fs::path previous = platform::DataFolder::Path();
    platform::DataFolder::SetPath(data.Root());
    // Cleared so that the switch can reach the game only through the file saved below; `saved` is
    // a local object that the game never sees.
    Lyrant::DataManager::Clear();
    Lyrant::DataSettings saved;
    saved.Init();
    saved.MusicEnabled().SetData(false);
    Halcor::DataHelper::Save(saved, Lyrant::DataManager::DataSettingsPath);

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
    InstallStartupHooks(runtime);
    // Optional, so that a hook that never ran (empty) is told apart from a volume of 0.
    std::optional<float> musicBeforeFirstScene;
    bool masterBeforeFirstScene = false;
    // Boot runs this hook on its way to the first scene; it only records what it finds, and the
    // checks follow once Boot returns.
    runtime.AddStartupHook(platform::StartupStage::BeforeFirstScene, [&] {
        musicBeforeFirstScene = Halcor::AudioHelper::Instance().MusicVolume();
        masterBeforeFirstScene = runtime.FindObjectOfType<Lyrant::GameMaster>() != nullptr;
    });
    runtime.Boot(0);
    EXPECT_TRUE(masterBeforeFirstScene);
    EXPECT_EQ(musicBeforeFirstScene, 0.0f);
    for (int frame = 0; frame < 30; ++frame) runtime.RunFrame(1.0 / 60.0);
    // The first scene (the menu) leads on to the game when a song is picked.
    Halcor::SceneTransitionManager::LoadScene(1);
    // Three seconds of frames give the transition time to finish; LoadScene alone does not show
    // that the scene has changed.
    for (int frame = 0; frame < 180; ++frame) runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 1) << "the menu has led on";
    ASSERT_NE(runtime.FindObjectOfType<Lyrant::GameMaster>(), nullptr);
    EXPECT_EQ(runtime.FindObjectOfType<Lyrant::GameMaster>()->Owner().Name(), "Lyrant.GameMaster");

    // Shut down by hand while the data folder is still the temporary one. The runtime's destructor
    // runs only after the old path is back, so a save made that late would land in the wrong
    // folder.
    runtime.Shutdown();
    Lyrant::SongLoader::Unload();
    Lyrant::DataManager::Clear();
    platform::DataFolder::SetPath(previous);
}

}  // namespace
