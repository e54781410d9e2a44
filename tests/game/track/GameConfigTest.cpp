/*
 * Checks that the game configuration and the slide pieces load with usable values, and that bad
 * ones are refused with a message naming the file and the field. The tests write JSON documents to
 * a temporary folder and then read a property or load a piece; the first read of a property is
 * what loads and checks the configuration. The tables of bad input break one thing at a time, so
 * that the message can be matched to it. The last two tests cover a folder without a configuration
 * and a piece without a mesh.
 */
#include "SlideFixture.h"

using Rillway::GameConfig;
using Rillway::TrackType;

namespace {

class GameConfigTest : public testing_support::SlideFixture {};

TEST_F(GameConfigTest, NewConfigurationHasItsDelays) {
    GameConfig config;
    platform::TypeRegistry::Global().Register<GameConfig>();
    // The document has to be in place before the first property below is read, as that read loads
    // it.
    assets.Write("SingletonAssets/Rillway.GameConfig", testing_support::GameConfigDocument());
    EXPECT_FLOAT_EQ(GameConfig::LoseGameDelay(), 1.0f);
    EXPECT_FLOAT_EQ(GameConfig::WinGameDelay(), 3.0f);
    EXPECT_FLOAT_EQ(GameConfig::ReviveDelay(), 1.0f);
}

TEST_F(GameConfigTest, RandomPieceComesFromThePoolOfItsType) {
    // The End piece is put into the other two pools as well, next to a piece of their own, so a
    // pool is known by its list and not by the type written in its pieces.
    assets.Write("SingletonAssets/Rillway.GameConfig", testing_support::GameConfigDocument(R"({
        "trackBumps": [{"asset": "Tracks/Bump7"}, {"asset": "Tracks/End"}],
        "trackFuns": [{"asset": "Tracks/Fun"}, {"asset": "Tracks/End"}]})"));
    auto* end = platform::AssetDatabase::Of(runtime).Load<Rillway::TrackData>("Tracks/End");
    // One draw from a wrong pool of two could give the End piece by luck; twenty in a row hardly
    // could.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GameConfig::GetRandomTrackData(TrackType::End), end);
    // A value that names no pool gives null, where a missing configuration throws instead.
    EXPECT_EQ(GameConfig::GetRandomTrackData(static_cast<TrackType>(3)), nullptr);
    EXPECT_EQ(GameConfig::GetRandomTrackData(static_cast<TrackType>(-1)), nullptr);
}

// Every tuning value out of its range fails the load with the file and the field; the game never
// starts on it.
TEST_F(GameConfigTest, TuningOutOfItsRangeFailsTheLoadNamingTheField) {
    struct Case {
        const char* overrides;
        const char* expected;
    };
    // Several cases sit right on a limit to show which side it belongs to: a speed or a strike
    // force of 0 is refused, while the acceleration is refused only when negative. Indexes in the
    // expected text, such as speed[0], name the element at fault; a range in the wrong order, such
    // as [4, 2], is reported on the whole field.
    const Case cases[] = {
        {R"({"levelConfigs": []})", "levelConfigs: cannot be empty"},
        {R"({"levelConfigs": [{"trackTypes": []}]})", "levelConfigs[0].trackTypes: cannot be empty"},
        {R"({"playerMovementConfig": {"speed": [0, 2]}})", "playerMovementConfig.speed[0]: must be above 0, got 0"},
        {R"({"playerMovementConfig": {"speed": [-5, 2]}})", "playerMovementConfig.speed[0]: must be above 0, got -5"},
        {R"({"playerMovementConfig": {"speed": [4, 2]}})", "playerMovementConfig.speed: a [min, max] range, but its min 4"},
        {R"({"playerMovementConfig": {"speed": [2, 1e6]}})", "playerMovementConfig.speed[1]: must be at most 1000"},
        {R"({"playerMovementConfig": {"acceleration": -1}})", "playerMovementConfig.acceleration: cannot be negative"},
        {R"({"enemyMovementConfig": {"speed": [0, 0]}})", "enemyMovementConfig.speed[0]: must be above 0"},
        {R"({"playerJumpConfig": {"strikeForce": 60}})", "playerJumpConfig.strikeForce: must be below 0 so that a strike"},
        {R"({"playerJumpConfig": {"strikeForce": 0}})", "playerJumpConfig.strikeForce: must be below 0"},
        {R"({"playerJumpConfig": {"force": [0, 6]}})", "playerJumpConfig.force[0]: must be above 0"},
        {R"({"playerJumpConfig": {"maxSpeed": 0}})", "playerJumpConfig.maxSpeed: must be above 0"},
        {R"({"playerJumpSuccessRange": -1})", "playerJumpSuccessRange: cannot be negative"},
        {R"({"playerJumpSuccessPowerAdd": 1.5})", "playerJumpSuccessPowerAdd: must be from 0 to 1"},
        {R"({"playerJumpFailPowerMinus": 0.15})", "playerJumpFailPowerMinus: must be from -1 to 0"},
        {R"({"playerLastJumpPower": [30, 20]})", "playerLastJumpPower: a [min, max] range"},
        {R"({"enemyHitForce": [2, 1]})", "enemyHitForce: a [min, max] range"},
        {R"({"trackBumps": []})", "trackBumps: cannot be empty"},
        {R"({"trackEnds": [null]})", "trackEnds[0]: expected a slide piece, got null"},
        {R"({"trackFuns": [{"asset": "Tracks/Nowhere"}]})", "trackFuns[0]: no asset at \"Tracks/Nowhere\""},
        {R"({"scoreJump": -10})", "scoreJump: must be from 0 to 1000000, got -10"},
        {R"({"scoreHitEnemy": 2000000000})", "scoreHitEnemy: must be from 0 to 1000000"},
        {R"({"winGameDelay": -1})", "winGameDelay: cannot be negative"},
    };
    for (const auto& c : cases) {
        // Each case has a folder and a runtime of its own, so no configuration loaded for an
        // earlier case can answer for it. The folder is declared first and so outlives the runtime
        // that reads from it.
        testing_support::TempAssets fresh;
        platform::Runtime local{platform::AssetDatabase::At(fresh.Root())};
        fresh.Write("Tracks/Bump7", testing_support::TwoPointPiece("Bump"));
        fresh.Write("Tracks/Fun", testing_support::TwoPointPiece("Fun"));
        fresh.Write("Tracks/End", testing_support::TwoPointPiece("End"));
        fresh.Write("SingletonAssets/Rillway.GameConfig", testing_support::GameConfigDocument(c.overrides));
        // Stays like this if the load succeeds, and then fails both checks below.
        std::string message = "no error";
        try {
            // Any property would do: the whole document is checked on load, so reading the jump
            // score also reports a bad speed or an empty pool.
            GameConfig::ScoreJump();
        } catch (const platform::AssetError& error) {
            message = error.what();
        }
        // A search with rfind from position 0 can match only at the very start, so the message
        // must open with the file's name.
        EXPECT_EQ(message.rfind("SingletonAssets/Rillway.GameConfig.json: ", 0), 0u) << c.overrides << "\n  gave: " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.overrides << "\n  gave: " << message;
    }
}

// A piece must have a length and a path the generator can string: checked when the piece loads.
TEST_F(GameConfigTest, PieceOutOfItsRangeFailsTheLoadNamingThePiece) {
    struct Case {
        std::string document;
        const char* expected;
    };
    // The last two cases differ in where they fail: 1e38 still fits a float, whose limit is about
    // 3.4e38, and is refused for the length of its path, while 1e39 is refused as soon as the
    // number is read.
    const Case cases[] = {
        {R"({"type": "Rillway.TrackData", "trackType": "Bump"})",
         "Tracks/Bad.json: controlPoints: a slide piece needs at least two control points, got 0"},
        {R"({"type": "Rillway.TrackData", "controlPoints": [{"position": [0, 0, 0]}]})",
         "Tracks/Bad.json: controlPoints: a slide piece needs at least two control points, got 1"},
        {R"({"type": "Rillway.TrackData", "controlPoints": [{"position": [0, 0, 0]}, {"position": [0, 0, -4]}]})",
         "Tracks/Bad.json: controlPoints[1].position: the last point's z is the piece's length and must be above 0, got -4"},
        {R"({"type": "Rillway.TrackData", "controlPoints": [{"position": [0, 0, 0]}, {"position": [0, 0, 1e38]}]})",
         "Tracks/Bad.json: controlPoints: the piece's path is"},
        {R"({"type": "Rillway.TrackData", "controlPoints": [{"position": [0, 0, 0]}, {"position": [0, 0, 1e39]}]})",
         "Tracks/Bad.json: controlPoints[1].position: 1e+39 is out of the range of a float"},
    };
    for (const auto& c : cases) {
        // The same path is rewritten and loaded again through one database, so a failed load must
        // not be remembered: the second case would otherwise report 0 control points instead of 1.
        assets.Write("Tracks/Bad", c.document);
        std::string message = "no error";
        try {
            platform::AssetDatabase::Of(runtime).Load("Tracks/Bad");
        } catch (const platform::AssetError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.document << "\n  gave: " << message;
    }
}

// A plain TEST, because the fixture would write a configuration. The folder is empty, so both a
// plain value and a draw from a pool have to throw.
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
    // The channel spans exactly the piece's own path, whose control points run from z 0 to 10.
    EXPECT_NEAR(low.z, 0.0f, 1e-3f);
    EXPECT_NEAR(high.z, 10.0f, 1e-3f);
    EXPECT_GT(high.x - low.x, 4.0f) << "the channel is wider than the rider";
    // A plain box would satisfy the bounds above but not this count.
    EXPECT_GT(piece->Mesh()->TriangleCount(), 100u);
}

}  // namespace
