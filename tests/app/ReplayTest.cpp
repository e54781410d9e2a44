// Whole games recorded and replayed through the game's own binary: the autoplay's good, missed and
// striking games (with the revive offer declined, or its video watched) give the same report when
// replayed without it, headless and in a window, and a game recorded in a window replays headless; a
// replay of other content or another build, or a broken file, is refused in one line.
#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Result {
    int code = -1;
    std::string errors;
    json report;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the binary with `arguments` (and `environment` before it), the report into `folder`/`name`.
Result RunGame(const fs::path& folder, const std::string& name, const std::string& arguments, const std::string& environment = "") {
    const fs::path report = folder / (name + ".json");
    const fs::path errors = folder / (name + ".err");
    const std::string command = environment + " \"" + RILLWAY_BINARY + "\" " + arguments + " --report \"" + report.string() +
                                "\" > /dev/null 2> \"" + errors.string() + "\"";
    Result result;
    const int status = std::system(command.c_str());
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ReadText(errors);
    if (fs::exists(report)) result.report = json::parse(ReadText(report));
    return result;
}

// The report without the keys that describe the machine a run played on rather than its game: how it
// was shown (headless or in a window), the sound device, and what the song cache already held; in a
// window also the stems' places, which the sound device moves on its own clock.
json Comparable(json report, bool window = false) {
    report.erase("headless");
    if (report.contains("audio")) report["audio"].erase("backend");
    if (window && report.contains("audio")) report["audio"].erase("musicPositions");
    if (window && report.contains("music")) report["music"].erase("positions");
    if (report.contains("song")) {
        for (const char* key : {"cacheHits", "downloads", "bytes"}) report["song"].erase(key);
    }
    return report;
}

struct Game {
    const char* mode;
    const char* revive;  // the autoplay's answer to the revive offer after a death
};

void PrintTo(const Game& game, std::ostream* out) { *out << "--autoplay=" << game.mode << " --revive=" << game.revive; }

class ReplayTest : public ::testing::TestWithParam<Game> {
protected:
    testing_support::TempAssets folder;
    std::string Data() const { return " --data-dir \"" + (folder.Root() / "data").string() + "\""; }
    std::string Replay() const { return (folder.Root() / "game.replay").string(); }
};

TEST_P(ReplayTest, AReplayedGameGivesTheRecordedReport) {
    const std::string mode = GetParam().mode;
    const std::string revive = GetParam().revive;
    const Result recorded = RunGame(folder.Root(), "recorded",
                                    "--headless --seed 7 --autoplay=" + mode + " --revive=" + revive + " --seconds 400 --record \"" +
                                        Replay() + "\"" + Data());
    ASSERT_EQ(recorded.code, 0) << recorded.errors;
    ASSERT_TRUE(fs::exists(Replay()));
    const std::string savesAfterRecording = ReadText(folder.Root() / "data/DataPlayer");

    const Result replayed = RunGame(folder.Root(), "replayed", "--headless --replay \"" + Replay() + "\"" + Data());
    ASSERT_EQ(replayed.code, 0) << replayed.errors;
    EXPECT_EQ(Comparable(replayed.report).dump(2), Comparable(recorded.report).dump(2));
    // The replay played in a data folder of its own: the player's saves are as the recording left them.
    EXPECT_EQ(ReadText(folder.Root() / "data/DataPlayer"), savesAfterRecording);

    const json& game = replayed.report["game"];
    if (mode == "good") {
        EXPECT_EQ(game["end"], "splashdown");
        EXPECT_EQ(game["jumps"]["missed"], 0);
        EXPECT_GT(game["jumps"]["good"].get<int>(), 10);
    } else if (mode == "miss") {
        EXPECT_EQ(game["jumps"]["good"], 0);
        EXPECT_GT(game["jumps"]["missed"].get<int>(), 10);
    } else if (revive == "decline") {
        EXPECT_EQ(game["end"], "dead");
        EXPECT_EQ(game["deaths"], 1);
        EXPECT_FALSE(replayed.report["end"]["revived"].get<bool>());
    } else {
        // The video was watched in the replay too: one revive, the countdown, then the second death.
        EXPECT_EQ(game["deaths"], 2);
        EXPECT_TRUE(replayed.report["end"]["revived"].get<bool>());
        EXPECT_EQ(replayed.report["end"]["course"], "lose");
    }
}

INSTANTIATE_TEST_SUITE_P(Autoplay, ReplayTest,
                         ::testing::Values(Game{"good", "decline"}, Game{"miss", "decline"}, Game{"strike", "decline"},
                                           Game{"strike", "watch"}),
                         [](const testing::TestParamInfo<Game>& info) {
                             return std::string(info.param.mode) + (std::string(info.param.revive) == "watch" ? "Watched" : "");
                         });

class ReplayRefusalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new testing_support::TempAssets;
        const Result recorded = RunGame(folder->Root(), "short", "--headless --seed 3 --autoplay=good --seconds 12 --record \"" +
                                                                 Replay() + "\" --data-dir \"" + (folder->Root() / "data").string() + "\"");
        ASSERT_EQ(recorded.code, 0) << recorded.errors;
        report = new json(recorded.report);
    }
    static void TearDownTestSuite() {
        delete folder;
        delete report;
    }
    static std::string Replay() { return (folder->Root() / "short.replay").string(); }
    static std::string Data() { return " --data-dir \"" + (folder->Root() / "data").string() + "\""; }
    static inline testing_support::TempAssets* folder = nullptr;
    static inline json* report = nullptr;
};

// In a window the presses come from the file and the clock is the simulated one: the same game. The
// window's run does not look for leaks: the GL driver it loads (and unloads) keeps allocations of its
// own that the sanitizer build cannot name; the headless replays above run the same game code with it.
TEST_F(ReplayRefusalTest, AReplayInAWindowGivesTheRecordedReport) {
    const Result replayed = RunGame(folder->Root(), "window", "--replay \"" + Replay() + "\"" + Data(),
                                    "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"");
    ASSERT_EQ(replayed.code, 0) << replayed.errors;
    EXPECT_FALSE(replayed.report["headless"].get<bool>());
    EXPECT_GT(replayed.report["game"]["jumps"]["good"].get<int>(), 0);
    EXPECT_EQ(Comparable(replayed.report, true).dump(2), Comparable(*report, true).dump(2));
    EXPECT_FALSE(replayed.report["music"]["positions"].empty()) << "the song plays on at the end of the replay";
}

// A game recorded in a window keeps to the simulated clock as well, so its replay headless is the same
// game (the window's sound device moved the stems' places on its own clock).
TEST_F(ReplayRefusalTest, AGameRecordedInAWindowReplaysHeadless) {
    const std::string replay = (folder->Root() / "window.replay").string();
    const std::string data = " --data-dir \"" + (folder->Root() / "window-data").string() + "\"";
    const Result recorded = RunGame(folder->Root(), "window-recorded", "--seed 3 --autoplay=good --seconds 12 --record \"" + replay + "\"" + data,
                                    "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"");
    ASSERT_EQ(recorded.code, 0) << recorded.errors;
    EXPECT_FALSE(recorded.report["headless"].get<bool>());
    EXPECT_GT(recorded.report["game"]["jumps"]["good"].get<int>(), 0);

    const Result replayed = RunGame(folder->Root(), "window-replayed", "--headless --replay \"" + replay + "\"" + data);
    ASSERT_EQ(replayed.code, 0) << replayed.errors;
    EXPECT_EQ(Comparable(replayed.report, true).dump(2), Comparable(recorded.report, true).dump(2));
}

TEST_F(ReplayRefusalTest, ReplaysOfOtherContentOrAnotherBuildOrBrokenOnesAreRefused) {
    // Other content: the shipped resources with one tuning value changed.
    const fs::path assets = folder->Root() / "assets";
    fs::copy(RILLWAY_ASSETS, assets, fs::copy_options::recursive);
    const fs::path config = assets / "SingletonAssets/Rillway.GameConfig.json";
    json tuning = json::parse(ReadText(config));
    tuning["scoreJump"] = tuning["scoreJump"].get<int>() + 1;
    std::ofstream(config) << tuning.dump(2);

    json document = json::parse(ReadText(Replay()));
    document["build"] = "rillway 0.0.1 (an older commit)";
    const fs::path otherBuild = folder->Root() / "other-build.replay";
    std::ofstream(otherBuild) << document.dump();

    const std::string text = ReadText(Replay());
    const fs::path truncated = folder->Root() / "truncated.replay";
    std::ofstream(truncated) << text.substr(0, text.size() / 3);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--replay \"" + Replay() + "\" --assets \"" + assets.string() + "\"",
         "was recorded with other content: SingletonAssets/Rillway.GameConfig.json changed"},
        {"--replay \"" + otherBuild.string() + "\"", "was recorded by rillway 0.0.1 (an older commit), this is rillway"},
        {"--replay \"" + truncated.string() + "\"", "not a replay, or cut short"},
        {"--replay \"" + Replay() + "\" --seed 4", "--seed cannot go with --replay"},
    };
    for (const auto& [arguments, expected] : cases) {
        const Result result = RunGame(folder->Root(), "refused", "--headless " + arguments + Data());
        EXPECT_EQ(result.code, 2) << arguments << "\n" << result.errors;
        EXPECT_NE(result.errors.find(expected), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_TRUE(result.report.is_null()) << "no game was played";
    }
}

// A recording that took its song from the cache, replayed where the cache is empty: the download takes
// a frame more than the cache did, which the replay says; it leaves the stems in the cache, and the
// replay then plays the game.
TEST_F(ReplayRefusalTest, AReplayOnAnEmptyCacheSaysSoOnceAndThenPlays) {
    const std::string cached = (folder->Root() / "cached.replay").string();
    const Result recorded = RunGame(folder->Root(), "cached", "--headless --seed 3 --autoplay=good --seconds 12 --record \"" + cached + "\"" + Data());
    ASSERT_EQ(recorded.code, 0) << recorded.errors;
    ASSERT_EQ(recorded.report["song"]["downloads"], 0);
    const std::string empty = " --data-dir \"" + (folder->Root() / "empty-cache").string() + "\"";
    const Result first = RunGame(folder->Root(), "first", "--headless --replay \"" + cached + "\"" + empty);
    EXPECT_EQ(first.code, 2) << first.errors;
    EXPECT_NE(first.errors.find("after the recording's frame"), std::string::npos) << first.errors;
    const Result second = RunGame(folder->Root(), "second", "--headless --replay \"" + cached + "\"" + empty);
    ASSERT_EQ(second.code, 0) << second.errors;
    EXPECT_EQ(Comparable(second.report).dump(2), Comparable(recorded.report).dump(2));
}

// A song whose stems are other bytes than the recording's is not the recorded game: the replay says so
// at the load and ends, with exit code 2.
TEST_F(ReplayRefusalTest, AReplayWithOtherStemsSaysSoAndEnds) {
    const json song = (*report)["song"];
    const fs::path cache = folder->Root() / "other-stems";
    fs::create_directories(cache);
    for (int stem = 0; stem < 5; ++stem) {
        const std::string name = song["title"].get<std::string>() + "_" + std::to_string(stem) + ".mp3";
        // The stems in another order: each a sound file, just not the recorded one.
        fs::copy_file(folder->Root() / "data" / (song["title"].get<std::string>() + "_" + std::to_string((stem + 1) % 5) + ".mp3"),
                      cache / name);
    }
    const Result result = RunGame(folder->Root(), "other-stems", "--headless --replay \"" + Replay() + "\" --data-dir \"" + cache.string() + "\"");
    EXPECT_EQ(result.code, 2) << result.errors;
    EXPECT_NE(result.errors.find("left the recording: the stems of \"" + song["title"].get<std::string>() + "\" are not the recording's"),
              std::string::npos)
        << result.errors;
    EXPECT_FALSE(result.report.contains("game")) << "it ended before the game scene";
}

}  // namespace
