// Headless runs of the game's own binary as other platforms and without a network: the report lists
// the services the run made, and the data folder holds the attribution lines of its ad events.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test runs the binary once through Play, which waits for the process to end and then gathers
// its two outputs: the JSON report and the ad-event lines left in the data folder. Attribution and
// Events reduce these to lists of strings, so a test compares a complete list, order included, in
// one expectation. The tests share no state, because each gives Play a name of its own and so gets
// its own folder.
struct RunResult {
    json report;
    std::vector<json> lines;  // the attribution file's
    bool linesFile = false;
};

RunResult Play(const std::string& name, const std::string& options) {
    const fs::path folder = fs::temp_directory_path() / ("rillway-services-run-" + name);
    // Emptied first, or a report or event file from an earlier run could pass for this one's. The
    // folder is left in place afterwards, log.txt included.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path report = folder / "report.json";
    const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --seed 3 --autoplay=good --seconds 14 " +
                                options + " --data-dir \"" + (folder / "data").string() + "\" --report \"" +
                                report.string() + "\" > \"" + (folder / "log.txt").string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    RunResult run;
    std::ifstream in(report);
    // With exceptions off, a missing or broken report becomes a discarded value, for which
    // is_object() is false.
    run.report = json::parse(in, nullptr, false);
    const fs::path lines = folder / "data" / "vantrace-events.jsonl";
    // Kept apart from the lines because an empty file and a missing one both leave `lines` empty.
    run.linesFile = fs::exists(lines);
    std::ifstream file(lines);
    for (std::string line; std::getline(file, line);) run.lines.push_back(json::parse(line));
    return run;
}

std::vector<std::string> Attribution(const json& report) {
    std::vector<std::string> found;
    for (const auto& service : report["services"]) {
        const std::string name = service["name"];
        // dump() gives the status as JSON text, so a string keeps its quotes:
        // AttributionAndroidService "Available".
        if (name.starts_with("Attribution")) found.push_back(name + " " + service["status"].dump());
    }
    return found;
}

std::vector<std::string> Events(const RunResult& run) {
    std::vector<std::string> names;
    for (const auto& line : run.lines) names.push_back(line["event"]);
    return names;
}

TEST(ServicesRunTest, AsAnAndroidPlayerTheReportListsTheAndroidServiceAndTheAdEventsAreAttributed) {
    RunResult run = Play("android", "--platform-code 11 --watch-ad 4");
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(Attribution(run.report), std::vector<std::string>{"AttributionAndroidService \"Available\""});
    EXPECT_EQ(run.report["services"][0], (json{{"name", "DoOnMainThread"}, {"status", nullptr}}));
    EXPECT_EQ(run.report["ads"], (json{{"requests", 1}, {"shows", 1}, {"rewards", 1}, {"failures", 0}}));
    // The autoplay's finger keeps pressing where the rider is steered: on the card while it is up.
    std::vector<std::string> events = Events(run);
    // The number of clicks varies, so they are first shown to fall only between show and finish,
    // then erased to let the rest be compared in exact order. Counting must come first, as erasing
    // invalidates both iterators. If either event is absent, find returns end() and the list
    // comparison fails.
    const auto show = std::find(events.begin(), events.end(), "videoads_show");
    const auto finish = std::find(events.begin(), events.end(), "videoads_finish");
    EXPECT_EQ(std::count(events.begin(), show, "videoads_click") + std::count(finish, events.end(), "videoads_click"), 0);
    std::erase(events, "videoads_click");
    EXPECT_EQ(events, (std::vector<std::string>{"af_open_session", "fullads_request_success", "videoads_show_ready",
                                                "videoads_show", "videoads_finish"}));
    ASSERT_FALSE(run.lines.empty());
    // No click comes before the show, so the first two lines are the session and the loaded ad.
    // Their values are strings, "1" and not 1.
    EXPECT_EQ(run.lines[0]["values"], (json{{"af_count", "1"}}));
    EXPECT_EQ(run.lines[1]["values"], (json{{"level", "0"}}));
    for (const auto& line : run.lines) EXPECT_EQ(line["platform"], "Android");
    EXPECT_EQ(run.report["hookErrors"], 0);
    EXPECT_EQ(run.report["game"]["end"], "running");
}

TEST(ServicesRunTest, OfflineNothingLoadsTheVideoIsAnsweredAtOnceAndTheFailureIsAttributed) {
    RunResult run = Play("android-offline", "--platform-code 11 --offline --watch-ad 4");
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(Attribution(run.report), std::vector<std::string>{"AttributionAndroidService \"Available\""});
    // The request is counted once, as a failure, and no show or reward follows it.
    EXPECT_EQ(run.report["ads"], (json{{"requests", 1}, {"shows", 0}, {"rewards", 0}, {"failures", 1}}));
    EXPECT_EQ(Events(run), (std::vector<std::string>{"af_open_session", "fullads_request_failed"}));
    EXPECT_EQ(run.report["hookErrors"], 0);
}

TEST(ServicesRunTest, InTheMacEditorTheEditorServiceOnlyLogsAndNothingIsWritten) {
    RunResult run = Play("mac", "--platform-code 0");
    EXPECT_EQ(Attribution(run.report), std::vector<std::string>{"AttributionMacService \"Available\""});
    EXPECT_FALSE(run.linesFile);
}

TEST(ServicesRunTest, OnTheLinuxDesktopTheLinuxServiceAttributes) {
    RunResult run = Play("linux", "");
    EXPECT_EQ(Attribution(run.report), std::vector<std::string>{"AttributionLinuxService \"Available\""});
    // An ad loads even though no video is asked for: the event is written while the report's
    // `requests` stays 0, so that count does not cover this load.
    EXPECT_EQ(Events(run), (std::vector<std::string>{"af_open_session", "fullads_request_success"}));
    EXPECT_EQ(run.report["ads"], (json{{"requests", 0}, {"shows", 0}, {"rewards", 0}, {"failures", 0}}));
}

}  // namespace
