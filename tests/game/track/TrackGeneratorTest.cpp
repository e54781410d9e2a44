/*
 * Builds slides for songs of different lengths and checks the pieces laid, the path points they
 * add with their types, the ground, and the refusal of oversized slides. The song length set with
 * SetSongSecondsOverride is read while a scene is built, so it has to be set before the load. At
 * the usual speed of 2 units a second, 100 s make 200 units, covered by 10-unit pieces with one
 * end piece after them. The list of point types is static and starts anew with a scene build.
 */
#include "SlideFixture.h"

#include "songs/DataManager.h"
#include "songs/SongFactory.h"
#include "songs/SongLoader.h"

#include "audio/AudioClip.h"
#include "core/Random.h"
#include "io/DataFolder.h"
#include "support/Mp3Fixture.h"

using Rillway::TrackGenerator;
using Rillway::TrackPointType;

namespace {

constexpr auto N = TrackPointType::Normal;
constexpr auto B = TrackPointType::Bump;
constexpr auto P = TrackPointType::BumpPeak;

class TrackGeneratorTest : public testing_support::SlideFixture {};

TEST_F(TrackGeneratorTest, PiecesFollowTheRhythmAndOnlyTheFirstKeepsItsFirstPoint) {
    TrackGenerator::SetSongSecondsOverride(110.0f);  // 220 units: pieces 0 to 21, then the end piece
    Load();
    const auto tracks = Named("Track");
    ASSERT_EQ(tracks.size(), 23u);
    EXPECT_EQ(Generator().PieceCount(), 23);
    for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_FLOAT_EQ(tracks[i]->GetTransform().Position().z, 10.0f * i);

    // A piece starts where the one before it ends, so its first point is dropped and only piece 0
    // keeps all seven. In total that is 7 points, 19 bump pieces of 6, Fun pieces 10 and 20 with 2
    // points each, and 2 for the end piece: 127.
    std::vector<TrackPointType> expected = {N, B, P, B, P, B, N};  // piece 0 keeps its entry
    for (int piece = 1; piece <= 21; ++piece) {
        if (piece % 10 == 0) {
            expected.insert(expected.end(), {N, N});  // a Fun piece: three points, the first dropped
        } else {
            expected.insert(expected.end(), {B, P, B, P, B, N});
        }
    }
    expected.insert(expected.end(), {N, N});  // the end piece
    EXPECT_EQ(TrackGenerator::TrackPointTypes(), expected);
    EXPECT_EQ(Path().PointCount(), static_cast<int>(expected.size()));

    for (int i = 1; i < Path().PointCount(); ++i) {
        EXPECT_GT(glm::distance(Path().GetPoint(i).position, Path().GetPoint(i - 1).position), 1.0f)
            << "no two points at the same place at a joint (point " << i << ")";
    }
    EXPECT_FLOAT_EQ(Path().GetPoint(Path().PointCount() - 1).position.z, 225.0f);
}

TEST_F(TrackGeneratorTest, ShortSongsGiveTheHundredSecondSlideAndTheTestSwitchFiveSeconds) {
    TrackGenerator::SetSongSecondsOverride(30.0f);
    Load();
    // The 30 s are raised to 100 s, which makes 200 units.
    EXPECT_FLOAT_EQ(Generator().TotalDistance(), 200.0f);

    // With the switch on, five seconds win over the 300 s asked for: 10 units, which is one piece
    // and the end piece.
    WriteScene(true);
    TrackGenerator::SetSongSecondsOverride(300.0f);
    runtime.LoadSceneNow(0);
    EXPECT_FLOAT_EQ(Generator().TotalDistance(), 10.0f);
    EXPECT_EQ(Generator().PieceCount(), 2);
}

TEST_F(TrackGeneratorTest, NoDistanceGivesTheEndPieceAloneWithItsFirstPoint) {
    // A tuning cannot ask for no distance (its speeds are above 0): the build is asked for no song.
    Load();
    // SpawnTracks called by itself adds to the list of point types, while the path is started
    // anew. The new types are therefore read from the old size onwards, but the path's points are
    // counted whole.
    const std::size_t before = TrackGenerator::TrackPointTypes().size();
    const std::size_t things = Named("Thing").size();
    Generator().SpawnTracks(0.0f);
    EXPECT_EQ(Generator().PieceCount(), 1);
    const auto& types = TrackGenerator::TrackPointTypes();
    // As the first piece of its path, the end piece keeps all three points instead of the usual
    // two.
    EXPECT_EQ(std::vector<TrackPointType>(types.begin() + static_cast<std::ptrdiff_t>(before), types.end()),
              (std::vector<TrackPointType>{N, N, N}));
    EXPECT_EQ(Path().PointCount(), 3);
    EXPECT_GT(Named("Thing").size(), things) << "the piece's decoration and ground";
}

// A slide that would outgrow its bounds is refused, at once and naming the tuning: a huge speed, and
// pieces too short for the distance.
TEST_F(TrackGeneratorTest, ASlideBeyondItsBoundsFailsNamingTheTuning) {
    std::string message = "no error";
    WriteConfig(1000.0f);
    TrackGenerator::SetSongSecondsOverride(3600.0f);
    try {
        Load();
    } catch (const platform::AssetError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("SingletonAssets/Rillway.GameConfig.json: playerMovementConfig.speed: a song of 3600 s at "
                           "these speeds makes a slide of 3.6e+06 units, longer than the 250000 a slide may be"),
              std::string::npos)
        << message;

    message = "no error";
    // At 2 units a second even 3600 s make 7200 units, within the length limit, so this case fails
    // on the number of pieces instead: at 0.01 units a piece, a 200-unit slide would already need
    // 20000.
    WriteConfig(2.0f);
    assets.Write("Tracks/Bump7", testing_support::StraightPiece("Bump", 3, 0.01f));
    assets.Write("Tracks/Fun", testing_support::StraightPiece("Fun", 3, 0.01f));
    // The first load may have left the old pieces in the asset database; clearing it makes the
    // next one read the files just written.
    platform::AssetDatabase::Of(runtime).Clear();
    try {
        Load();
    } catch (const platform::AssetError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("SingletonAssets/Rillway.GameConfig.json: trackBumps: 9999 pieces"), std::string::npos) << message;
}

TEST_F(TrackGeneratorTest, LastJumpGroundStandsAtSeaLevelBehindTheEndPiece) {
    TrackGenerator::SetSongSecondsOverride(5.0f);  // 200 units, the end piece drops 2
    Load();
    platform::Transform* ground = Generator().LastJumpGroundTransform();
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->Position().y, 0.0f);
    // The end piece starts at 200 and is 5 long, so the ground is level with its far end. Its
    // height is 0 although the path has dropped to -2 there.
    EXPECT_FLOAT_EQ(ground->Position().z, 205.0f);
    EXPECT_FLOAT_EQ(Path().GetPoint(Path().PointCount() - 1).position.y, -2.0f);
}

TEST_F(TrackGeneratorTest, GroundStripsSpanTheirPiece) {
    TrackGenerator::SetSongSecondsOverride(5.0f);
    Load();
    std::vector<platform::SceneObject*> strips;
    for (auto* thing : Named("Thing")) {
        // Decoration and ground share the name Thing, and a stretched y scale marks a ground
        // strip. Scale 10 and centre 5 fit the first piece, which runs from 0 to 10.
        if (thing->GetTransform().LocalScale().y != 1.0f) strips.push_back(thing);
    }
    ASSERT_FALSE(strips.empty());
    EXPECT_FLOAT_EQ(strips.front()->GetTransform().LocalScale().y, 10.0f);
    EXPECT_FLOAT_EQ(strips.front()->GetTransform().Position().z, 5.0f);
}

TEST_F(TrackGeneratorTest, EachBuildStartsANewListOfPointTypes) {
    Load();
    const std::size_t first = TrackGenerator::TrackPointTypes().size();
    // The list is static, so without a reset it would hold the points of both slides after the
    // second load.
    runtime.LoadSceneNow(0);
    EXPECT_EQ(TrackGenerator::TrackPointTypes().size(), first);
}

// The slide is as long as the loaded song's first stem, at least 100 s; the stand-in and the test
// switch come first.
TEST_F(TrackGeneratorTest, TheSlideFollowsTheLengthOfTheLoadedSongsFirstStem) {
#ifndef RILLWAY_SONGS_BUILT
    GTEST_SKIP() << "the build made no demo songs";
#else
    // The data folder and the loaded song are static state that outlives the test, so the old
    // folder is remembered here and put back at the end, after the song is unloaded.
    const std::filesystem::path previous = platform::DataFolder::Path();
    testing_support::TempAssets data;
    platform::DataFolder::SetPath(data.Root());
    Lyrant::DataManager::Clear();
    Lyrant::SongLoader::Unload();
    platform::TypeRegistry::Global().Register<Lyrant::SongFactory>();
    assets.Write("SingletonAssets/Lyrant.SongFactory", R"({"type": "Lyrant.SongFactory", "songConfigs": [
        {"index": 1, "name": "Long", "links": ["l/0.mp3", "l/1.mp3", "l/2.mp3", "l/3.mp3", "l/4.mp3"]},
        {"index": 2, "name": "Short", "links": ["s/0.mp3", "s/1.mp3", "s/2.mp3", "s/3.mp3", "s/4.mp3"]}]})");
    const auto shortStem = testing_support::Tone(44100, 440.0, 0.2);
    // The stems are put in the data folder under the song's name and the stem's number before the
    // load, so the links in the config need not lead anywhere.
    for (int j = 0; j < 5; ++j) {
        std::filesystem::copy_file(std::filesystem::path(RILLWAY_SONGS_DIR) / "tidewater" / ("stem" + std::to_string(j) + ".mp3"),
                                   data.Root() / ("Long_" + std::to_string(j) + ".mp3"));
        testing_support::WriteMp3(data.Root() / ("Short_" + std::to_string(j) + ".mp3"), shortStem);
    }
    auto loadSong = [this](int index) {
        Lyrant::SongLoader::Load(index);
        // Loading takes some frames. The limit of 10 ends the wait for a song that fails, and the
        // assertion then prints the loader's error.
        for (int frame = 0; frame < 10 && !Lyrant::SongLoader::Loaded(); ++frame) runtime.RunFrame(1.0 / 60.0);
        ASSERT_TRUE(Lyrant::SongLoader::Loaded()) << Lyrant::SongLoader::LastError();
    };

    loadSong(0);
    const float length = Lyrant::SongLoader::GetTrack(0)->Length();
    // The long song is over the 100 s minimum, so its own length counts and the slide is about
    // 249.6 units.
    EXPECT_NEAR(length, 124.8f, 0.01f);
    Load();
    EXPECT_FLOAT_EQ(Generator().BuiltDuration(), length);
    EXPECT_FLOAT_EQ(Generator().TotalDistance(), 2.0f * length);

    loadSong(1);
    runtime.LoadSceneNow(0);
    EXPECT_FLOAT_EQ(Generator().BuiltDuration(), 100.0f) << "a 1-second song still gets the 100-second slide";

    TrackGenerator::SetSongSecondsOverride(150.0f);
    runtime.LoadSceneNow(0);
    EXPECT_FLOAT_EQ(Generator().BuiltDuration(), 150.0f) << "the stand-in wins over the song";
    WriteScene(true);
    runtime.LoadSceneNow(0);
    EXPECT_FLOAT_EQ(Generator().BuiltDuration(), 5.0f);

    Lyrant::SongLoader::Unload();
    Lyrant::DataManager::Clear();
    platform::DataFolder::SetPath(previous);
#endif
}

}  // namespace
