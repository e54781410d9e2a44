/*
 * Checks how command-line arguments become an Options value and how a run's report reaches disk.
 * ParseOptions takes the arguments as a list of strings and either returns the filled options or
 * throws OptionError, so a test needs no process and no real command line. The report test stands
 * apart: it registers callbacks on a RunReport, writes the file to the temporary folder and parses
 * it back. The tests share no state and can run in any order.
 */
#include "Options.h"
#include "Report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(OptionsTest, ReadsEveryOption) {
    // A value may follow its option as the next argument or after an equals sign; --seconds=2.5
    // covers the second form among the others.
    Options options = ParseOptions({"--headless", "--frames", "30", "--seconds=2.5", "--scene", "1", "--size", "1080x1920",
                                    "--data-dir", "/tmp/d", "--assets", "a", "--seed", "7", "--report", "r.json",
                                    "--audio-capture", "run.wav", "--song-host", "http://127.0.0.1:8765"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_EQ(options.scene, 1);
    EXPECT_EQ(options.width, 1080);
    EXPECT_EQ(options.height, 1920);
    EXPECT_EQ(*options.dataDir, "/tmp/d");
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(*options.report, "r.json");
    EXPECT_EQ(*options.audioCapture, "run.wav");
    EXPECT_EQ(*options.songHost, "http://127.0.0.1:8765");
    EXPECT_FALSE(options.platformCode);
    EXPECT_FALSE(options.offline);
    EXPECT_FALSE(options.verbose);
}

TEST(OptionsTest, ReadsThePlatformTheNetworkAndTheAdRequest) {
    Options options = ParseOptions({"--platform-code", "11", "--offline", "--watch-ad=2.5", "--verbose", "--song", "3"});
    EXPECT_EQ(options.song, 3);
    EXPECT_EQ(options.platformCode, 11);
    EXPECT_TRUE(options.offline);
    EXPECT_TRUE(options.verbose);
    EXPECT_DOUBLE_EQ(*options.watchAdAt, 2.5);
}

TEST(OptionsTest, BadOptionsAndValuesAreOneLineErrors) {
    // The lists cover unknown names, missing or empty values, values on plain switches, and
    // numbers out of range. For a song's length 3600.5 is refused while the test further down
    // accepts 3600, so the limit itself is allowed.
    const std::vector<std::vector<std::string>> cases = {
        {"--nope"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--seconds", "nan"}, {"--seconds", "-2"},
        {"--scene", "1x"}, {"--size", "100"}, {"--size", "0x0"}, {"--seed", "-3"}, {"--headless=yes"}, {"--report", ""},
        {"--platform-code", "5"}, {"--platform-code", "-1"}, {"--platform-code", "android"}, {"--offline=no"}, {"--verbose=1"},
        {"--watch-ad", "soon"},
        {"--audio-capture"}, {"--audio-capture="},
        {"--song-seconds", "1e30"}, {"--song-seconds", "1e5"}, {"--song-seconds", "3600.5"}, {"--song-seconds", "inf"},
        {"--song-host"}, {"--song-host", "ftp://host/"}, {"--song-host", "127.0.0.1:8765"},
        {"--autoplay=strike", "--revive=later"}, {"--autoplay=strike", "--revive"}, {"--revive=watch"},
        {"--song"}, {"--song", "-1"}, {"--song", "two"}, {"--song", "1.5"}};
    for (const auto& arguments : cases) {
        try {
            ParseOptions(arguments);
            // Reached when nothing was thrown. An exception of another type is not caught below
            // and fails the test too.
            ADD_FAILURE() << arguments[0] << " was accepted";
        } catch (const OptionError& error) {
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
    }
}

TEST(OptionsTest, TheAutoplayDeclinesTheReviveUnlessToldOtherwise) {
    // The revive answer is filled in although the arguments do not mention it.
    EXPECT_EQ(ParseOptions({"--autoplay=strike"}).revive, "decline");
    for (const char* answer : {"watch", "decline", "timeout"}) {
        EXPECT_EQ(ParseOptions({"--autoplay=strike", std::string("--revive=") + answer}).revive, answer);
    }
}

TEST(OptionsTest, ASongOfUpToAnHourIsAccepted) {
    EXPECT_DOUBLE_EQ(*ParseOptions({"--song-seconds", "3600"}).songSeconds, 3600.0);
    EXPECT_DOUBLE_EQ(*ParseOptions({"--song-seconds=0"}).songSeconds, 0.0);
}

TEST(ReportTest, ContributorsFillOneObjectWrittenInFull) {
    RunReport report;
    report.AddContributor([](nlohmann::json& json) { json["frames"] = 30; });
    // Writing through a key that does not exist yet makes the nested object, so contributors need
    // not prepare the report for each other.
    report.AddContributor([](nlohmann::json& json) { json["slide"]["pieces"] = 4; });
    auto file = std::filesystem::temp_directory_path() / "rillway-report-test.json";
    report.WriteTo(file);
    std::ifstream in(file);
    auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["frames"], 30);
    EXPECT_EQ(json["slide"]["pieces"], 4);
    // No sibling with .tmp added to the name may be left once WriteTo returns.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
}

}  // namespace
