// Whole games played by the autoplay through the real binary, from the menu (where it picks the
// selected song) to the end, checked against the scoring rules from the numbers the report and the
// tuning asset give.
#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

json Play(const std::string& mode) {
    // A data folder of the run's own: every run saves into it as it ends.
    const testing_support::TempAssets folder;
    const fs::path report = folder.Root() / "report.json";
    const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --seed 7 --autoplay=" + mode +
                                " --seconds 400 --data-dir \"" + (folder.Root() / "data").string() + "\" --report \"" +
                                report.string() + "\" > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // Missing sections read as null, so that a broken run fails the checks rather than the reader.
    json result = ReadJson(report);
    EXPECT_TRUE(result.contains("game") && result.contains("score")) << result.dump();
    return result;
}

// Score from the report's own record of the game: the jump log, coins, rivals and the last jump.
long ExpectedScore(json report, json config) {
    const long jump = config["scoreJump"];
    const long multiple = config["scoreJumpMultiple"];
    long score = 0;
    int combo = 0;
    for (bool good : report["game"]["jumpLog"]) {
        combo = good ? combo + 1 : 0;
        if (combo > 0) score += jump + (combo - 1) * multiple;
    }
    score += report["game"]["coins"].get<long>() * config["scoreCollectCoin"].get<long>();
    score += report["game"]["rivalsHit"].get<long>() * config["scoreHitEnemy"].get<long>();
    if (!report["game"]["lastJumpDistance"].is_null()) {
        score += std::lrint(report["game"]["lastJumpDistance"].get<float>() * 10.0f);  // ties to even
    }
    return score;
}

class WholeGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { config = ReadJson(fs::path(RILLWAY_ASSETS) / "SingletonAssets/Rillway.GameConfig.json"); }
    static inline json config;

};

TEST_F(WholeGameTest, AGoodGameStartsAfterTheTutorialAndScoresByTheRules) {
    json report = Play("good");
    ASSERT_FALSE(report["gameStartAt"].is_null());
    EXPECT_GT(report["gameStartAt"].get<double>(), 0.0);
    EXPECT_EQ(report["game"]["movedBeforeStart"].get<float>(), 0.0f);
    EXPECT_EQ(report["game"]["end"], "splashdown");
    EXPECT_EQ(report["game"]["jumps"]["missed"], 0);
    EXPECT_GT(report["game"]["jumps"]["good"].get<int>(), 10);
    EXPECT_EQ(report["score"].get<long>(), ExpectedScore(report, config));
    EXPECT_EQ(report["stars"], 3);
    EXPECT_EQ(report["comboMax"], report["game"]["jumps"]["good"]);
    // Headless and without a capture, silent: the buttons' clicks and the end's win sound took three
    // sound sources; the menu's melody and then the song's five stems, paused at the end, five music
    // sources.
    EXPECT_EQ(report["audio"], json::parse(R"({"backend": "null", "soundSources": 3, "musicSources": 5,
                                                "soundVolume": 1.0, "musicVolume": 1.0, "musicPositions": []})"));
}

TEST_F(WholeGameTest, MissedJumpsNeverBuildACombo) {
    json report = Play("miss");
    EXPECT_EQ(report["comboMax"], 0);
    EXPECT_EQ(report["game"]["jumps"]["good"], 0);
    EXPECT_EQ(report["score"].get<long>(), ExpectedScore(report, config));
    EXPECT_LT(report["stars"].get<int>(), 3);
}

// Holding in the air onto the rising side of a bump strikes the rider into it: the game ends in a death.
TEST_F(WholeGameTest, AStrikeOntoARisingBumpKillsTheRider) {
    json report = Play("strike");
    EXPECT_EQ(report["game"]["end"], "dead");
    EXPECT_EQ(report["game"]["deaths"], 1);
    EXPECT_EQ(report["score"].get<long>(), ExpectedScore(report, config));
}

TEST_F(WholeGameTest, ACaptureOfAHeadlessRunHoldsExactlyItsSimulatedTime) {
    const testing_support::TempAssets temporary;
    const fs::path folder = temporary.Root();
    const fs::path capture = folder / "capture.wav";
    const fs::path report = folder / "capture.json";
    const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --seed 7 --autoplay=good --seconds 30" +
                                " --data-dir \"" + folder.string() + "/data\" --audio-capture \"" +
                                capture.string() + "\" --report \"" + report.string() + "\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadJson(report)["audio"]["backend"], "openal");

    std::ifstream in(capture, std::ios::binary);
    std::string header(44, '\0');
    in.read(header.data(), 44);
    ASSERT_EQ(header.substr(0, 4), "RIFF");
    auto field = [&header](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(header[at + static_cast<std::size_t>(i)]);
        return value;
    };
    EXPECT_EQ(field(24), 44100u) << "samples per second";
    EXPECT_EQ(field(40), 30u * 44100u * 4u) << "30 s of 16-bit stereo";
    EXPECT_EQ(fs::file_size(capture), 44u + 30u * 44100u * 4u);
    fs::remove(capture);
}

}  // namespace
