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
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// A headless run of `arguments` (the autoplay's mode first) that saves into `data`.
json Play(const std::string& arguments, const fs::path& data) {
    const fs::path report = data.parent_path() / "report.json";
    const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --seed 7 --autoplay=" + arguments +
                                " --seconds 400 --data-dir \"" + data.string() + "\" --report \"" + report.string() +
                                "\" > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // Missing sections read as null, so that a broken run fails the checks rather than the reader.
    json result = ReadJson(report);
    EXPECT_TRUE(result.contains("game") && result.contains("score")) << result.dump();
    return result;
}

json Play(const std::string& arguments) {
    // A data folder of the run's own: every run saves into it as it ends.
    const testing_support::TempAssets folder;
    return Play(arguments, folder.Root() / "data");
}

// The names of the end's events, in order.
std::vector<std::string> EndEvents(const json& report) {
    std::vector<std::string> names;
    for (const auto& event : report["end"]["events"]) names.push_back(event[0]);
    return names;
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

// Holding in the air onto the rising side of a bump strikes the rider into it: the game ends in a death,
// the revive is offered and (by default) declined, and the game is lost.
TEST_F(WholeGameTest, AStrikeOntoARisingBumpKillsTheRider) {
    json report = Play("strike");
    EXPECT_EQ(report["game"]["end"], "dead");
    EXPECT_EQ(report["game"]["deaths"], 1);
    EXPECT_EQ(report["score"].get<long>(), ExpectedScore(report, config));
    EXPECT_EQ(report["end"]["course"], "lose");
    EXPECT_EQ(report["end"]["revived"], false);
    EXPECT_EQ(EndEvents(report), (std::vector<std::string>{"Game_End", "PopupRevive", "Game_End", "PopupLoseGame"}));
    EXPECT_EQ(report["end"]["best"], (json{{"score", report["score"]}, {"stars", report["stars"]}}));
}

// With the video watched on the local ad network the rider rides on after the countdown, scores on,
// and the next death ends the game without a second offer.
TEST_F(WholeGameTest, AStrikeWithTheVideoWatchedRevivesOnceAndThenEnds) {
    json report = Play("strike --revive=watch");
    EXPECT_EQ(report["end"]["course"], "lose");
    EXPECT_EQ(report["end"]["revived"], true);
    EXPECT_EQ(EndEvents(report), (std::vector<std::string>{"Game_End", "PopupRevive", "Game_ReviveBegin", "PopupCountDown",
                                                           "Game_Revive", "Game_End", "PopupLoseGame"}));
    EXPECT_EQ(report["game"]["deaths"], 2);
    EXPECT_EQ(report["score"].get<long>(), ExpectedScore(report, config));
    const json& events = report["end"]["events"];
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_GE(events[i][1].get<double>(), events[i - 1][1].get<double>()) << i;
    // The revived ride scored more than the first death left.
    EXPECT_GT(report["score"].get<long>(), Play("strike")["score"].get<long>());
}

TEST_F(WholeGameTest, AnOfferLeftToRunOutLosesTenSecondsAfterItOpened) {
    json report = Play("strike --revive=timeout");
    ASSERT_EQ(EndEvents(report), (std::vector<std::string>{"Game_End", "PopupRevive", "Game_End", "PopupLoseGame"}));
    const json& events = report["end"]["events"];
    EXPECT_NEAR(events[2][1].get<double>() - events[1][1].get<double>(), 10.5, 0.05) << "opening, ten seconds, closing";
}

// The best score is saved with the song: a worse game on the same data folder leaves it as it was.
TEST_F(WholeGameTest, AWonGameKeepsItsBestScoreForTheNextRun) {
    const testing_support::TempAssets folder;
    json won = Play("good", folder.Root() / "data");
    EXPECT_EQ(won["end"]["course"], "win");
    EXPECT_EQ(EndEvents(won), (std::vector<std::string>{"Game_End", "PopupWinGame"}));
    const json best = {{"score", won["score"]}, {"stars", won["stars"]}};
    EXPECT_EQ(won["end"]["best"], best);
    json worse = Play("miss", folder.Root() / "data");
    EXPECT_LT(worse["score"].get<long>(), won["score"].get<long>());
    EXPECT_EQ(worse["end"]["best"], best);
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
