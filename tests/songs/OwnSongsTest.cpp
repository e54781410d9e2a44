// The player's own songs among the menu's songs: after the catalogue, numbered past it, loaded from
// their folder as they stand (nothing fetched, nothing cached, nothing written or deleted there), and
// with progress of their own that a growing catalogue cannot reach and older saved blocks lack.
#include "songs/OwnSongs.h"

#include "framework/persistence/DataHelper.h"
#include "support/OwnSongFiles.h"
#include "support/SongFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace fs = std::filesystem;
using Lyrant::DataManager;
using Lyrant::OwnSongs;
using Lyrant::SongLoader;

// The progress block as a build before own songs saved it: the selection and the catalogue's records.
class ProgressBeforeOwnSongs : public Halcor::HDataBlock {
    RW_TYPE_NAME("Lyrant.DataProgress");

public:
    void Init() override {}
    std::int32_t songIndex = 0;
    std::map<std::int32_t, Lyrant::SongData> songDatas;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_songIndex", songIndex), platform::Field("_songDatas", songDatas));
    }
};

class OwnSongsTest : public testing_support::SongFixture {
protected:
    OwnSongsTest() { OwnSongs::Reset(); }
    ~OwnSongsTest() override { OwnSongs::Reset(); }

    // The files below the data folder's songs/, with their sizes.
    std::map<std::string, std::uintmax_t> PlayersFiles() const {
        std::map<std::string, std::uintmax_t> files;
        for (const auto& entry : fs::recursive_directory_iterator(data.Root() / "songs")) {
            files[entry.path().lexically_relative(data.Root()).string()] = entry.is_regular_file() ? entry.file_size() : 0;
        }
        return files;
    }
};

TEST_F(OwnSongsTest, OwnSongsFollowTheCatalogueNumberedPastItAndLoadFromTheirFolder) {
    testing_support::WriteOwnSong(data.Root(), "mine", "Tea Time", "The Kettles", kStemFrames);
    testing_support::WriteOwnSong(data.Root(), "broken", "Broken", "Band", kStemFrames, 3);
    const auto before = PlayersFiles();

    const auto& songs = OwnSongs::MenuSongs();
    ASSERT_EQ(songs.size(), 4u);
    EXPECT_EQ(songs[2].Name(), "Night Ferry");
    EXPECT_EQ(songs[3].Name(), "Tea Time");
    EXPECT_EQ(songs[3].Author(), "The Kettles");
    EXPECT_EQ(songs[3].Folder(), "mine");
    EXPECT_EQ(songs[3].Index(), 4);
    EXPECT_EQ(songs[3].UnlockMethod(), Lyrant::UnlockType::Free);
    ASSERT_EQ(OwnSongs::Refused().size(), 1u);
    EXPECT_EQ(OwnSongs::Refused()[0].folder, "broken");
    EXPECT_EQ(OwnSongs::OwnSongAt(3), &songs[3]);
    EXPECT_EQ(OwnSongs::OwnSongAt(2), nullptr) << "a catalogue song";

    const Lyrant::SongTrackLoader::Counts counts = Lyrant::SongTrackLoader::Stats();
    SongLoader::Load(3);
    RunLoad();
    ASSERT_TRUE(SongLoader::Loaded()) << SongLoader::LastError();
    EXPECT_EQ(SongLoader::LoadingSong()->Name(), "Tea Time");
    for (int j = 0; j < 5; ++j) EXPECT_EQ(SongLoader::GetTrack(j)->Samples(), static_cast<std::int64_t>(kStemFrames));
    EXPECT_EQ(SongLoader::GetTrack(4)->File(), (data.Root() / "songs" / "mine" / "4.mp3").string());
    EXPECT_EQ(Lyrant::SongTrackLoader::Stats().downloads, counts.downloads);
    EXPECT_EQ(Lyrant::SongTrackLoader::Stats().cacheHits, counts.cacheHits);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"songs"}) << "nothing went into the cache";
    EXPECT_EQ(PlayersFiles(), before);
    // A place past the menu's songs is clamped to the last, as in the catalogue.
    DataManager::DataProgress().SetSongIndex(9);
    EXPECT_EQ(SongLoader::SongConfig().Name(), "Tea Time");
}

TEST_F(OwnSongsTest, AStemThatBreaksAfterTheScanFailsTheLoadAndIsLeftWhereItIs) {
    const fs::path song = testing_support::WriteOwnSong(data.Root(), "mine", "Tea Time", "The Kettles", kStemFrames);
    ASSERT_EQ(OwnSongs::MenuSongs().size(), 4u);
    testing_support::WriteText(song / "2.mp3", "no longer an mp3");
    const auto before = PlayersFiles();
    SongLoader::Load(3);
    RunLoad();
    EXPECT_FALSE(SongLoader::Loaded());
    EXPECT_EQ(errors, 1);
    EXPECT_NE(SongLoader::LastError().find("2.mp3"), std::string::npos) << SongLoader::LastError();
    EXPECT_EQ(PlayersFiles(), before) << "the player's file is not deleted as a bad cache file would be";
}

TEST_F(OwnSongsTest, AnOwnSongsProgressIsKeptByItsFolderAndOlderBlocksLoad) {
    // A block saved before own songs: the catalogue's records stay, the own songs start empty.
    ProgressBeforeOwnSongs older;
    older.songIndex = 1;
    older.songDatas[1].SetHighscore(500);
    Halcor::DataHelper::Save(older, DataManager::DataProgressPath);
    testing_support::WriteOwnSong(data.Root(), "mine", "Tea Time", "The Kettles", kStemFrames);
    EXPECT_EQ(DataManager::DataProgress().GetSongData().Highscore(), 500);
    EXPECT_TRUE(DataManager::DataProgress().OwnSongDatas().empty());

    // The own song is selected by its place; the record of the selection is its folder's.
    ASSERT_EQ(OwnSongs::MenuSongs().size(), 4u);
    DataManager::DataProgress().SetSongIndex(3);
    DataManager::DataProgress().GetSongData().SetHighscore(1234);
    DataManager::DataProgress().GetSongData().SetStar(2);
    EXPECT_EQ(&DataManager::DataProgress().GetSongData(OwnSongs::MenuSongs()[3]),
              &DataManager::DataProgress().GetOwnSongData("mine"));
    EXPECT_EQ(DataManager::DataProgress().SongDatas().count(3), 0u) << "slot 3 belongs to a catalogue song to come";
    DataManager::Save();

    // A new launch reads it back under the folder's name, whatever place the song has by then.
    const auto saved = Halcor::DataHelper::Load<Lyrant::DataProgress>(DataManager::DataProgressPath);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SongIndex(), 3);
    EXPECT_EQ(saved->SongDatas().at(1).Highscore(), 500);
    EXPECT_EQ(saved->SongDatas().count(3), 0u);
    ASSERT_EQ(saved->OwnSongDatas().count("mine"), 1u);
    EXPECT_EQ(saved->OwnSongDatas().at("mine").Highscore(), 1234);
    EXPECT_EQ(saved->OwnSongDatas().at("mine").Star(), 2);
}

}  // namespace
