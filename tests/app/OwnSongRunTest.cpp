// A whole game with a song of the player's own through the game's binary: the menu offers it after the
// catalogue and refuses a broken folder (the report tells both), --song picks it by its place, its
// stems play from its folder (nothing fetched, nothing cached, the folder left as it was), and its
// best score is saved under its folder for the next run, which opens with it selected and keeps the
// best when it goes worse.
#include "songs/DataManager.h"

#include "framework/persistence/DataHelper.h"
#include "io/DataFolder.h"
#include "support/OwnSongFiles.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OwnSongRunTest : public ::testing::Test {
protected:
    json Play(const std::string& options) {
        const fs::path report = folder.Root() / "report.json";
        fs::remove(report);
        const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --seed 7 --seconds 400 --data-dir \"" +
                                    data.string() + "\" --report \"" + report.string() + "\" " + options + " > \"" +
                                    (folder.Root() / "log.txt").string() + "\" 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadFile(folder.Root() / "log.txt");
        std::ifstream in(report);
        return in ? json::parse(in) : json();
    }
    std::map<std::string, std::string> PlayersFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data / "songs")) {
            files[entry.path().lexically_relative(data).string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "";
        }
        return files;
    }

    testing_support::TempAssets folder;
    fs::path data = folder.Root() / "data";
};

TEST_F(OwnSongRunTest, AnOwnSongIsOfferedPickedPlayedFromItsFolderAndItsBestScoreSaved) {
    // Eight seconds a stem: the slide is built for the shortest song the generator allows.
    testing_support::WriteOwnSong(data, "my song", "Tea Time", "The Kettles", 8 * 44100);
    const fs::path broken = testing_support::WriteOwnSong(data, "wrong lengths", "Wrong", "Lengths", 44100);
    testing_support::WriteMp3(broken / "2.mp3", testing_support::Tone(44101, 300.0, 0.3));
    const auto before = PlayersFiles();
    const json catalogue = json::parse(ReadFile(fs::path(RILLWAY_ASSETS) / "SingletonAssets/Lyrant.SongFactory.json"));
    const int own = static_cast<int>(catalogue["songConfigs"].size());

    const json report = Play("--autoplay=good --song " + std::to_string(own));
    ASSERT_TRUE(report.is_object());
    EXPECT_FALSE(report.contains("error")) << report["error"];
    json titles = json::array();
    for (const auto& song : catalogue["songConfigs"]) titles.push_back(song["name"]);
    titles.push_back("Tea Time");
    EXPECT_EQ(report["menu"]["songs"], titles);
    EXPECT_EQ(report["menu"]["refused"],
              json::parse(R"([["wrong lengths", "stems differ in length: 0.mp3 has 44100 samples, 2.mp3 has 44101"]])"));
    EXPECT_EQ(report["song"]["index"], own);
    EXPECT_EQ(report["song"]["title"], "Tea Time");
    EXPECT_NEAR(report["song"]["seconds"].get<double>(), 8.0, 1e-6);
    EXPECT_EQ(report["song"]["downloads"], 0);
    EXPECT_EQ(report["song"]["cacheHits"], 0);
    EXPECT_EQ(report["scene"], 1);
    EXPECT_EQ(report["game"]["end"], "splashdown");
    EXPECT_EQ(report["hookErrors"], 0);
    ASSERT_GT(report["score"].get<int>(), 0);
    ASSERT_FALSE(report["music"]["levels"].empty());
    EXPECT_EQ(report["music"]["levels"].back()[1], 5) << "good jumps opened every stem of the player's song";
    EXPECT_EQ(PlayersFiles(), before) << "nothing was written into the player's folder";
    EXPECT_FALSE(fs::exists(data / "Tea Time_0.mp3")) << "nor into the cache";

    // Its best score went into the saved block under the song's folder, not into a catalogue slot.
    platform::DataFolder::SetPath(data);
    const auto progress = Halcor::DataHelper::Load<Lyrant::DataProgress>(Lyrant::DataManager::DataProgressPath);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->SongIndex(), own);
    ASSERT_EQ(progress->OwnSongDatas().count("my song"), 1u);
    EXPECT_EQ(progress->OwnSongDatas().at("my song").Highscore(), report["score"].get<int>());
    EXPECT_EQ(progress->OwnSongDatas().at("my song").Star(), report["stars"].get<int>());
    EXPECT_TRUE(progress->OwnSongDatas().at("my song").Unlocked());
    EXPECT_EQ(progress->SongDatas().count(own), 0u);

    // The next run opens the menu with the song still selected and plays it; a poorer game leaves
    // the best score as it was.
    const json next = Play("--autoplay=miss");
    EXPECT_EQ(next["song"]["title"], "Tea Time");
    EXPECT_EQ(next["song"]["index"], own);
    EXPECT_LT(next["score"].get<int>(), report["score"].get<int>());
    const auto after = Halcor::DataHelper::Load<Lyrant::DataProgress>(Lyrant::DataManager::DataProgressPath);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->OwnSongDatas().at("my song").Highscore(), report["score"].get<int>());
}

}  // namespace
