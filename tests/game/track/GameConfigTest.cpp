#include "SlideFixture.h"

using Rillway::GameConfig;
using Rillway::TrackType;

namespace {

class GameConfigTest : public testing_support::SlideFixture {};

TEST_F(GameConfigTest, NewConfigurationHasItsDelays) {
    GameConfig config;
    platform::TypeRegistry::Global().Register<GameConfig>();
    assets.Write("SingletonAssets/Rillway.GameConfig", R"({"type": "Rillway.GameConfig"})");
    EXPECT_FLOAT_EQ(GameConfig::LoseGameDelay(), 1.0f);
    EXPECT_FLOAT_EQ(GameConfig::WinGameDelay(), 3.0f);
    EXPECT_FLOAT_EQ(GameConfig::ReviveDelay(), 1.0f);
}

TEST_F(GameConfigTest, RandomPieceComesFromThePoolOfItsType) {
    assets.Write("SingletonAssets/Rillway.GameConfig", R"({"type": "Rillway.GameConfig",
        "trackBumps": [{"asset": "Tracks/Bump7"}, {"asset": "Tracks/End"}],
        "trackFuns": [{"asset": "Tracks/Fun"}, {"asset": "Tracks/End"}],
        "trackEnds": [{"asset": "Tracks/End"}]})");
    auto* end = platform::AssetDatabase::Of(runtime).Load<Rillway::TrackData>("Tracks/End");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GameConfig::GetRandomTrackData(TrackType::End), end);
    EXPECT_EQ(GameConfig::GetRandomTrackData(static_cast<TrackType>(3)), nullptr);
    EXPECT_EQ(GameConfig::GetRandomTrackData(static_cast<TrackType>(-1)), nullptr);
}

TEST_F(GameConfigTest, EmptyPoolAndMissingAssetFailOnUse) {
    assets.Write("SingletonAssets/Rillway.GameConfig", R"({"type": "Rillway.GameConfig"})");
    EXPECT_THROW(GameConfig::GetRandomTrackData(TrackType::Bump), std::out_of_range);
}

TEST(GameConfigMissingTest, EveryPropertyFailsOnFirstUse) {
    testing_support::TempAssets empty;
    platform::Runtime bare{platform::AssetDatabase::At(empty.Root())};
    EXPECT_THROW(GameConfig::ScoreJump(), std::runtime_error);
    EXPECT_THROW(GameConfig::GetRandomTrackData(TrackType::End), std::runtime_error);
}

TEST_F(GameConfigTest, PieceWithoutAMeshGetsTheSweptChannel) {
    auto* piece = platform::AssetDatabase::Of(runtime).Load<Rillway::TrackData>("Tracks/Bump7");
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->Mesh());
    auto [low, high] = piece->Mesh()->BoundsMinMax();
    EXPECT_NEAR(low.z, 0.0f, 1e-3f);
    EXPECT_NEAR(high.z, 10.0f, 1e-3f);
    EXPECT_GT(high.x - low.x, 4.0f) << "the channel is wider than the rider";
    EXPECT_GT(piece->Mesh()->TriangleCount(), 100u);
}

}  // namespace
