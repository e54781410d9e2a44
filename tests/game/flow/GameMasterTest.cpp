// The game's start-up object: one persistent object that applies the saved switches to the two
// channels and the haptics, over whatever was applied before the first scene; the switches' changes
// reaching them; and the saves when the application goes to the background and when it quits.
#include "game/flow/DataManager.h"
#include "game/flow/GameMaster.h"

#include "assets/AssetDatabase.h"
#include "framework/audio/AudioHelper.h"
#include "framework/persistence/DataHelper.h"
#include "haptics/Haptics.h"
#include "scene/Runtime.h"
#include "scene/Time.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Rillway::DataManager;
using Rillway::GameMaster;

// Gives each test its own save folder, a one-scene asset folder and a runtime. DataManager's
// blocks and the haptics switch are static and outlive a test, so they have to be put back by
// hand.
class GameMasterTest : public ::testing::Test {
protected:
    GameMasterTest() {
        DataManager::Clear();
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Empty"]})");
        assets.Write("Scenes/Empty", R"({"scene": "Empty", "objects": []})");
    }
    ~GameMasterTest() override {
        // The runtime goes first, so whatever it does on its way out happens before Clear and
        // leaves no blocks or files behind. Haptics are switched on again because some tests end
        // with them off.
        runtime.reset();
        DataManager::Clear();
        platform::Haptics::SetEnabled(true);
    }

    // A settings file as an earlier run left it, written through the block itself.
    void StoreSwitches(bool sound, bool music, bool vibration) {
        // A local block rather than DataManager's own, so that DataManager still has to load the
        // values from the file.
        Rillway::DataSettings stored;
        stored.Init();
        stored.SoundEnabled().SetData(sound);
        stored.MusicEnabled().SetData(music);
        stored.VibrationEnabled().SetData(vibration);
        Halcor::DataHelper::Save(stored, DataManager::DataSettingsPath);
    }
    // Reads the file instead of DataManager's block in memory, so the answer shows what was really
    // written. EXPECT_NE does not stop the function, hence the separate return for a missing file.
    bool SavedMusic() const {
        auto stored = Halcor::DataHelper::Load<Rillway::DataSettings>(DataManager::DataSettingsPath);
        EXPECT_NE(stored, nullptr);
        if (!stored) return false;
        stored->Init();
        return stored->MusicEnabled().Data();
    }
    // Each name adds 0 or 1, giving 0 to 3; other files in the folder, such as backups, are not
    // counted.
    int SavedFiles() const {
        int count = 0;
        for (const char* name : {"DataSettings", "DataProgress", "DataPlayer"}) count += fs::exists(folder.File(name));
        return count;
    }
    // Touches only the folder: the blocks in memory stay, so a later save can write them again.
    void RemoveSavedFiles() const {
        for (const auto& entry : fs::directory_iterator(folder.Root())) fs::remove(entry.path());
    }
    static float Sound() { return Halcor::AudioHelper::Instance().SoundVolume(); }
    static float Music() { return Halcor::AudioHelper::Instance().MusicVolume(); }

    std::unique_ptr<platform::Runtime> NewRuntime() const {
        return std::make_unique<platform::Runtime>(platform::AssetDatabase::At(assets.Root()));
    }

    testing_support::TempDataFolder folder;
    testing_support::TempAssets assets;
    // Must be declared after assets, because NewRuntime reads assets.Root() while the members are
    // being initialised.
    std::unique_ptr<platform::Runtime> runtime = NewRuntime();
};

// Every mix of saved switches reaches the channels and the haptics at start-up.
TEST_F(GameMasterTest, InitAppliesTheSavedSwitchesOnOnePersistentObject) {
    struct Case {
        bool sound, music, vibration;
    };
    // All on, each switch off alone, and all off. The cases with a single switch off would expose
    // a switch wired to the wrong target.
    const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music << " vibration " << c.vibration);
        // The old runtime is gone before the next one is built, which plain assignment would not
        // ensure. Clear then forgets the blocks the previous case loaded, and it must come before
        // StoreSwitches because it deletes the saved files too.
        runtime.reset();
        runtime = NewRuntime();
        DataManager::Clear();
        StoreSwitches(c.sound, c.music, c.vibration);
        // Starts from a different rate, so the 60 checked below can only have been set during
        // Init.
        platform::Time::SetTargetFrameRate(30);
        GameMaster::Init();
        EXPECT_EQ(Sound(), c.sound ? 1.0f : 0.0f);
        EXPECT_EQ(Music(), c.music ? 1.0f : 0.0f);
        EXPECT_EQ(platform::Haptics::Enabled(), c.vibration);
        EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
        auto masters = runtime->FindObjectsOfType<GameMaster>();
        ASSERT_EQ(masters.size(), 1u);
        EXPECT_EQ(masters[0]->Owner().Name(), "Rillway.GameMaster");
        EXPECT_EQ(&masters[0]->Owner().GetScene(), &runtime->PersistentScene()) << "survives scene loads";
    }
}

// What the song template applies before the first scene loads is replaced by the game's own switches.
TEST_F(GameMasterTest, TheGameSwitchesWinOverThoseAppliedBeforeTheFirstScene) {
    StoreSwitches(true, false, false);
    // Turns on exactly the two things the saved file has off, so the final checks fail if the
    // later Init does not override them.
    runtime->AddStartupHook(platform::StartupStage::BeforeFirstScene, [] {
        Halcor::AudioHelper::SetMusicVolume(1.0f);
        platform::Haptics::SetEnabled(true);
    });
    runtime->AddStartupHook(platform::StartupStage::AfterFirstScene, &GameMaster::Init);
    runtime->Boot(0);
    EXPECT_EQ(runtime->ActiveScene().Name(), "Empty");
    EXPECT_EQ(runtime->FindObjectsOfType<GameMaster>().size(), 1u);
    EXPECT_EQ(Music(), 0.0f);
    EXPECT_FALSE(platform::Haptics::Enabled());
}

// With no saved file the switches start on. Each is changed through its block alone, after Init,
// so the new volume or haptics state has to arrive through the change listeners.
TEST_F(GameMasterTest, EveryChangeOfASwitchReachesItsChannelOrTheHaptics) {
    GameMaster::Init();
    Rillway::DataSettings& settings = DataManager::DataSettings();
    settings.MusicEnabled().SetData(false);
    EXPECT_EQ(Music(), 0.0f);
    EXPECT_EQ(Sound(), 1.0f);
    settings.SoundEnabled().SetData(false);
    EXPECT_EQ(Sound(), 0.0f);
    settings.VibrationEnabled().SetData(false);
    EXPECT_FALSE(platform::Haptics::Enabled());
    settings.MusicEnabled().SetData(true);
    settings.SoundEnabled().SetData(true);
    settings.VibrationEnabled().SetData(true);
    EXPECT_EQ(Music(), 1.0f);
    EXPECT_EQ(Sound(), 1.0f);
    EXPECT_TRUE(platform::Haptics::Enabled());
}

TEST_F(GameMasterTest, TheBlocksAreSavedWhenTheApplicationGoesToTheBackgroundAndWhenItQuits) {
    GameMaster::Init();
    runtime->RunFrame(1.0 / 60.0);
    EXPECT_EQ(SavedFiles(), 0) << "nothing is written at start-up";

    DataManager::DataSettings().MusicEnabled().SetData(false);
    runtime->SetApplicationPaused(true);
    // Only one switch changed, yet all three files are written.
    EXPECT_EQ(SavedFiles(), 3);
    EXPECT_FALSE(SavedMusic());

    // With the files gone, a count above 0 can only come from a new write.
    RemoveSavedFiles();
    runtime->SetApplicationPaused(false);
    EXPECT_EQ(SavedFiles(), 0) << "coming back saves nothing";

    // Turned back on so that the file written at quit differs from the one written on pausing.
    DataManager::DataSettings().MusicEnabled().SetData(true);
    runtime->Shutdown();
    EXPECT_EQ(SavedFiles(), 3);
    EXPECT_TRUE(SavedMusic());
}

}  // namespace
