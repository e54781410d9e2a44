// The game's three saved blocks: defaults on a first launch, all three files written by every save,
// values kept across a relaunch, a block stored before a switch existed, damaged files, and Clear.
#include "game/flow/DataManager.h"

#include "framework/persistence/DataHelper.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Rillway::DataManager;

// The settings block as an older build stored it: the same type, without the vibration switch.
class SettingsBeforeVibration : public Halcor::HDataBlock {
    RW_TYPE_NAME("Rillway.DataSettings");

public:
    void Init() override {
        if (!_soundEnabled) _soundEnabled.emplace(false);
        if (!_musicEnabled) _musicEnabled.emplace(true);
    }
    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_soundEnabled", _soundEnabled), platform::Field("_musicEnabled", _musicEnabled));
    }
    std::optional<Halcor::HData<bool>> _soundEnabled;
    std::optional<Halcor::HData<bool>> _musicEnabled;
};

class DataManagerTest : public ::testing::Test {
protected:
    DataManagerTest() { DataManager::Clear(); }
    ~DataManagerTest() override { DataManager::Clear(); }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Root())) names.insert(entry.path().filename().string());
        return names;
    }
    // As a new process finds them: the blocks in memory forgotten, the files kept.
    void Relaunch() {
        const fs::path aside = folder.Root() / "aside";
        fs::create_directory(aside);
        for (const char* name : {"DataSettings", "DataProgress", "DataPlayer"}) {
            if (fs::exists(folder.File(name))) fs::rename(folder.File(name), aside / name);
        }
        DataManager::Clear();
        for (const auto& entry : fs::directory_iterator(aside)) fs::rename(entry.path(), folder.File(entry.path().filename().string()));
        fs::remove(aside);
    }

    testing_support::TempDataFolder folder;
};

TEST_F(DataManagerTest, AFirstLaunchHasEverythingOnAndTheFirstSaveWritesTheThreeFiles) {
    Rillway::DataSettings& settings = DataManager::DataSettings();
    EXPECT_TRUE(settings.SoundEnabled().Data());
    EXPECT_TRUE(settings.MusicEnabled().Data());
    EXPECT_TRUE(settings.VibrationEnabled().Data());
    EXPECT_EQ(DataManager::DataPlayer().Coin(), 0);
    EXPECT_EQ(&DataManager::DataSettings(), &settings) << "loaded once, kept";
    EXPECT_TRUE(Files().empty()) << "nothing is written before the first save";

    DataManager::Save();
    EXPECT_EQ(Files(), (std::set<std::string>{"DataSettings", "DataProgress", "DataPlayer"}));
}

TEST_F(DataManagerTest, SavedValuesComeBackAfterARelaunchWithoutTheirListeners) {
    int heard = 0;
    DataManager::DataSettings().MusicEnabled().OnDataChanged += Callback<bool>::From(this, [&heard](bool) { ++heard; });
    DataManager::DataSettings().MusicEnabled().SetData(false);
    DataManager::DataSettings().VibrationEnabled().SetData(false);
    DataManager::DataPlayer().SetCoin(42);
    ASSERT_EQ(heard, 1);
    DataManager::Save();

    Relaunch();
    Rillway::DataSettings& settings = DataManager::DataSettings();
    EXPECT_TRUE(settings.SoundEnabled().Data());
    EXPECT_FALSE(settings.MusicEnabled().Data());
    EXPECT_FALSE(settings.VibrationEnabled().Data());
    EXPECT_EQ(DataManager::DataPlayer().Coin(), 42);
    EXPECT_EQ(DataManager::DataPlayer().CoinData().Data(), 42);
    settings.MusicEnabled().SetData(true);
    EXPECT_EQ(heard, 1) << "listeners are not stored";
}

TEST_F(DataManagerTest, ASettingsFileFromBeforeTheVibrationSwitchGainsItOn) {
    SettingsBeforeVibration old;
    old.Init();
    Halcor::DataHelper::Save(old, DataManager::DataSettingsPath);
    Rillway::DataSettings& settings = DataManager::DataSettings();
    EXPECT_FALSE(settings.SoundEnabled().Data()) << "stored value kept";
    EXPECT_TRUE(settings.MusicEnabled().Data());
    EXPECT_TRUE(settings.VibrationEnabled().Data()) << "the new switch starts on";
}

// A file that is empty, random or of another block's type reads as no file: the defaults.
TEST_F(DataManagerTest, ADamagedFileGivesTheDefaults) {
    const std::string contents[] = {"", "not a saved block at all", std::string(64, '\xff')};
    for (const std::string& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        DataManager::Clear();
        std::ofstream(folder.File("DataSettings"), std::ios::binary) << bytes;
        std::ofstream(folder.File("DataPlayer"), std::ios::binary) << bytes;
        EXPECT_TRUE(DataManager::DataSettings().MusicEnabled().Data());
        EXPECT_EQ(DataManager::DataPlayer().Coin(), 0);
    }
    // The player block's bytes under the settings' name are no settings block either.
    DataManager::Clear();
    DataManager::DataPlayer().SetCoin(7);
    Halcor::DataHelper::Save(DataManager::DataPlayer(), DataManager::DataSettingsPath);
    Relaunch();
    EXPECT_TRUE(DataManager::DataSettings().SoundEnabled().Data());
}

TEST_F(DataManagerTest, ClearDeletesTheFilesAndStartsAgainFromTheDefaults) {
    DataManager::DataSettings().SoundEnabled().SetData(false);
    DataManager::DataPlayer().SetCoin(5);
    DataManager::Save();
    DataManager::Save();  // the second save keeps the first as the backup
    ASSERT_FALSE(Files().empty());
    DataManager::Clear();
    EXPECT_TRUE(Files().empty()) << "the files and their backups are gone";
    EXPECT_TRUE(DataManager::DataSettings().SoundEnabled().Data());
    EXPECT_EQ(DataManager::DataPlayer().Coin(), 0);
}

}  // namespace
