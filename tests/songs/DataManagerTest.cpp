/*
 * Checks the stored settings and progress, and the start-up object that applies and saves them.
 * Each test has a temporary data folder, and since DataManager keeps its blocks in static slots,
 * the fixture points the path at that folder first and then clears the slots. Blocks are read when
 * first asked for, so a test that needs a prepared file writes it before touching DataManager.
 * What was saved is then checked through a simulated relaunch or by loading the file directly.
 */
#include "songs/DataManager.h"
#include "songs/GameMaster.h"

#include "framework/audio/AudioHelper.h"
#include "framework/persistence/DataHelper.h"
#include "haptics/Haptics.h"
#include "io/DataFolder.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Lyrant::DataManager;

// The progress block as a build before per-song records knew it: the same type, the selection only.
class ProgressBeforeRecords : public Halcor::HDataBlock {
    // The same type name as the real progress block, so that a file saved from this class is read
    // as one.
    RW_TYPE_NAME("Lyrant.DataProgress");

public:
    void Init() override {}
    std::int32_t songIndex = 0;
    template <class Archive>
    void serialize(Archive& archive) {
        // The key must match the real block's for the index to arrive. No field for the records is
        // written, which is the case under test.
        archive(platform::Field("_songIndex", songIndex));
    }
};

class DataManagerTest : public ::testing::Test {
protected:
    DataManagerTest() {
        platform::DataFolder::SetPath(data.Root());
        DataManager::Clear();
    }
    // The body runs before the members are destroyed, so the old path is back while the temporary
    // folder still exists. The haptics switch is reset because it is shared by the whole process
    // and a test here turns it off.
    ~DataManagerTest() override {
        DataManager::Clear();
        platform::DataFolder::SetPath(_previous);
        platform::Haptics::SetEnabled(true);
    }
    // A new launch: the blocks are read again from their files.
    static void Relaunch() {
        // Emptying the slots without deleting the files is what a new process does.
        auto settings = Halcor::DataHelper::Load<Lyrant::DataSettings>(DataManager::DataSettingsPath);
        auto progress = Halcor::DataHelper::Load<Lyrant::DataProgress>(DataManager::DataProgressPath);
        // Both blocks are loaded before this and written back after it, so the files hold the same
        // data whatever Clear does to them.
        DataManager::Clear();
        // A block that could not be loaded is not written, so a relaunch creates no file that was
        // not there.
        if (settings) Halcor::DataHelper::Save(*settings, DataManager::DataSettingsPath);
        if (progress) Halcor::DataHelper::Save(*progress, DataManager::DataProgressPath);
    }

    // Initialised before the constructor's body changes the path, so it holds the folder to go
    // back to.
    std::filesystem::path _previous = platform::DataFolder::Path();
    testing_support::TempAssets data;
};

TEST_F(DataManagerTest, AFirstLaunchHasDefaultsAndWritesNothingBeforeTheSave) {
    EXPECT_EQ(DataManager::DataProgress().SongIndex(), 0);
    EXPECT_TRUE(DataManager::DataProgress().SongDatas().empty());
    EXPECT_TRUE(DataManager::DataSettings().SoundEnabled().Data());
    EXPECT_TRUE(DataManager::DataSettings().MusicEnabled().Data());
    EXPECT_TRUE(DataManager::DataSettings().VibrationEnabled().Data());
    // The getters above have already made both blocks, so this shows that reading defaults creates
    // no file.
    EXPECT_TRUE(std::filesystem::is_empty(data.Root()));
    DataManager::Save();
    EXPECT_TRUE(std::filesystem::exists(data.Root() / "Lyrant.DataSettings"));
    EXPECT_TRUE(std::filesystem::exists(data.Root() / "Lyrant.DataProgress"));
}

TEST_F(DataManagerTest, ASongsRecordIsMadeAtItsFirstReadingAndKeptBySaving) {
    Lyrant::DataProgress& progress = DataManager::DataProgress();
    Lyrant::SongData& fresh = progress.GetSongData(4);
    EXPECT_EQ(fresh.Star(), 0);
    EXPECT_EQ(fresh.Highscore(), 0);
    EXPECT_FALSE(fresh.Unlocked());
    EXPECT_EQ(&progress.GetSongData(4), &fresh) << "the same record on every reading";
    fresh.SetStar(2);
    fresh.SetHighscore(1234);
    progress.SetSongIndex(4);
    EXPECT_EQ(&progress.GetSongData(-1), &fresh) << "a negative index is the selected song";
    progress.GetSongData(1).SetUnlocked(true);
    DataManager::DataSettings().MusicEnabled().SetData(false);
    DataManager::Save();

    Relaunch();
    // Asked for again after the relaunch, since the earlier references belong to the slots that
    // were cleared.
    Lyrant::DataProgress& loaded = DataManager::DataProgress();
    EXPECT_EQ(loaded.SongIndex(), 4);
    // Songs 4 and 1. The call with -1 was resolved to song 4 and left no record of its own.
    ASSERT_EQ(loaded.SongDatas().size(), 2u);
    // Without an index the selected song is meant, so this also depends on the stored index 4
    // having come back.
    EXPECT_EQ(loaded.GetSongData().Star(), 2);
    EXPECT_EQ(loaded.GetSongData().Highscore(), 1234);
    EXPECT_TRUE(loaded.GetSongData(1).Unlocked());
    EXPECT_FALSE(DataManager::DataSettings().MusicEnabled().Data());
    EXPECT_TRUE(DataManager::DataSettings().SoundEnabled().Data());
}

TEST_F(DataManagerTest, AStoredProgressWithoutRecordsGainsAnEmptyMap) {
    ProgressBeforeRecords older;
    older.songIndex = 3;
    Halcor::DataHelper::Save(older, DataManager::DataProgressPath);
    EXPECT_EQ(DataManager::DataProgress().SongIndex(), 3);
    EXPECT_TRUE(DataManager::DataProgress().SongDatas().empty());
    EXPECT_EQ(DataManager::DataProgress().GetSongData().Star(), 0);
}

TEST_F(DataManagerTest, ADamagedFileGivesTheDefaults) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the first reading below.
    std::ofstream(data.Root() / "Lyrant.DataProgress", std::ios::binary) << "not a block at all";
    EXPECT_EQ(DataManager::DataProgress().SongIndex(), 0);
    EXPECT_TRUE(DataManager::DataProgress().SongDatas().empty());
}

// The template's start-up object applies the switches before the first scene and follows them.
TEST_F(DataManagerTest, TheStartUpAppliesTheSwitchesAndFollowsEveryChange) {
    // Switched off before GameMaster exists, so the silence checked below can only come from Init
    // applying the stored values, not from a change it heard.
    DataManager::DataSettings().SoundEnabled().SetData(false);
    DataManager::DataSettings().VibrationEnabled().SetData(false);
    platform::Runtime runtime;
    Lyrant::GameMaster::Init();
    Lyrant::GameMaster::Init();  // a second launch in one process adds no second listener
    auto* master = runtime.FindObjectOfType<Lyrant::GameMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->Owner().Name(), "Lyrant.GameMaster");
    Halcor::AudioManager& audio = Halcor::AudioHelper::Instance();
    EXPECT_EQ(audio.SoundVolume(), 0.0f);
    EXPECT_EQ(audio.MusicVolume(), 1.0f);
    EXPECT_FALSE(platform::Haptics::Enabled());

    DataManager::DataSettings().MusicEnabled().SetData(false);
    EXPECT_EQ(audio.MusicVolume(), 0.0f) << "at once";
    DataManager::DataSettings().SoundEnabled().SetData(true);
    EXPECT_EQ(audio.SoundVolume(), 1.0f);
    DataManager::DataSettings().VibrationEnabled().SetData(true);
    EXPECT_TRUE(platform::Haptics::Enabled());
    // Init ran twice; a second listener would make this 2.
    EXPECT_EQ(DataManager::DataSettings().MusicEnabled().OnDataChanged.Count(), 1u);
}

TEST_F(DataManagerTest, TheStartUpObjectSavesWhenTheApplicationPausesAndWhenItQuits) {
    platform::Runtime runtime;
    Lyrant::GameMaster::Init();
    runtime.RunFrame(1.0 / 60.0);
    DataManager::DataProgress().SetSongIndex(2);
    runtime.SetApplicationPaused(false);
    // The new index is only in memory at this point, so a file here would mean that resuming had
    // saved it.
    EXPECT_FALSE(std::filesystem::exists(data.Root() / "Lyrant.DataProgress")) << "resuming saves nothing";
    runtime.SetApplicationPaused(true);
    ASSERT_TRUE(std::filesystem::exists(data.Root() / "Lyrant.DataProgress"));
    // Loaded straight from the file: DataManager's own slot would say 2 even if nothing had been
    // written.
    EXPECT_EQ(Halcor::DataHelper::Load<Lyrant::DataProgress>(DataManager::DataProgressPath)->SongIndex(), 2);

    // Resumed before the next change, so the 5 can reach the file only through Shutdown and not
    // through another pause.
    runtime.SetApplicationPaused(false);
    DataManager::DataProgress().SetSongIndex(5);
    runtime.Shutdown();
    EXPECT_EQ(Halcor::DataHelper::Load<Lyrant::DataProgress>(DataManager::DataProgressPath)->SongIndex(), 5);
}

}  // namespace
