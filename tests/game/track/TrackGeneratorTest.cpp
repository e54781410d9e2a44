#include "SlideFixture.h"

#include "core/Random.h"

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
    EXPECT_FLOAT_EQ(Generator().TotalDistance(), 200.0f);

    WriteScene(true);
    TrackGenerator::SetSongSecondsOverride(300.0f);
    runtime.LoadSceneNow(0);
    EXPECT_FLOAT_EQ(Generator().TotalDistance(), 10.0f);
    EXPECT_EQ(Generator().PieceCount(), 2);
}

TEST_F(TrackGeneratorTest, NoDistanceGivesTheEndPieceAloneWithItsFirstPoint) {
    // A tuning cannot ask for no distance (its speeds are above 0): the build is asked for no song.
    Load();
    const std::size_t before = TrackGenerator::TrackPointTypes().size();
    const std::size_t things = Named("Thing").size();
    Generator().SpawnTracks(0.0f);
    EXPECT_EQ(Generator().PieceCount(), 1);
    const auto& types = TrackGenerator::TrackPointTypes();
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
    WriteConfig(2.0f);
    assets.Write("Tracks/Bump7", testing_support::StraightPiece("Bump", 3, 0.01f));
    assets.Write("Tracks/Fun", testing_support::StraightPiece("Fun", 3, 0.01f));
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
    EXPECT_FLOAT_EQ(ground->Position().z, 205.0f);
    EXPECT_FLOAT_EQ(Path().GetPoint(Path().PointCount() - 1).position.y, -2.0f);
}

TEST_F(TrackGeneratorTest, GroundStripsSpanTheirPiece) {
    TrackGenerator::SetSongSecondsOverride(5.0f);
    Load();
    std::vector<platform::SceneObject*> strips;
    for (auto* thing : Named("Thing")) {
        if (thing->GetTransform().LocalScale().y != 1.0f) strips.push_back(thing);
    }
    ASSERT_FALSE(strips.empty());
    EXPECT_FLOAT_EQ(strips.front()->GetTransform().LocalScale().y, 10.0f);
    EXPECT_FLOAT_EQ(strips.front()->GetTransform().Position().z, 5.0f);
}

TEST_F(TrackGeneratorTest, EachBuildStartsANewListOfPointTypes) {
    Load();
    const std::size_t first = TrackGenerator::TrackPointTypes().size();
    runtime.LoadSceneNow(0);
    EXPECT_EQ(TrackGenerator::TrackPointTypes().size(), first);
}

}  // namespace
