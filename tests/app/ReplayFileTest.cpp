// The replay file as outside input: what is written reads back the same, and a malformed, cut short,
// oversized or deeply nested file is refused with the field named, never a crash.
#include "ContentDigest.h"
#include "Options.h"
#include "ReplayFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// One valid replay that the tests below write, read back or spoil a piece at a time. Its values
// are picked to be awkward to carry through text.
ReplayFile Sample() {
    ReplayFile replay;
    replay.build = "rillway 0.1.0 (abc)";
    replay.content = {{"Scenes/Game.json", "0123456789abcdef"}, {"Tracks/Bumps.json", "fedcba9876543210"}};
    Options options;
    options.seed = 7;
    options.songSeconds = 120.5;
    // The options travel as JSON inside the replay, so a test can compare them or hand them to
    // ApplyRecordedRun.
    replay.run = RecordedRun(options);
    replay.screenWidth = 540;
    replay.screenHeight = 960;
    // The length is given because the data starts with a zero byte; without it the string would
    // end there and be empty. The 0xff is not valid UTF-8, so these bytes cannot stand in JSON
    // text as they are.
    replay.saves = {{"DataSettings", std::string("\0\x01\xff\x7f", 4)}, {"Lyrant.DataProgress", "ab"}, {"DataPlayer", "c"}};
    replay.loads = {{.frame = 12, .index = 1, .title = "Song", .stems = "00ff"}};
    // Frames may repeat but not go back: two events share frame 41 and both must keep their order.
    // A Back event carries neither pointer nor position.
    replay.input = {{.frame = 40, .kind = ReplayInput::Kind::Down, .pointer = -3, .x = 270.25f, .y = 288.0f},
                    {.frame = 41, .kind = ReplayInput::Kind::Move, .pointer = -3, .x = 271.0f, .y = 290.5f},
                    {.frame = 41, .kind = ReplayInput::Kind::Back},
                    {.frame = 90, .kind = ReplayInput::Kind::Up, .pointer = 0, .x = 1.0e-3f, .y = 959.9f}};
    // The last input, at frame 90, lies within the run. With this count an event at frame 101 is
    // refused further down.
    replay.frames = 100;
    return replay;
}

// Compares field by field, then writes the replay again: equal text also catches a difference that
// the field checks would miss.
TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    const ReplayFile replay = Sample();
    const ReplayFile read = ParseReplay(SerializeReplay(replay));
    EXPECT_EQ(read.build, replay.build);
    EXPECT_EQ(read.content, replay.content);
    EXPECT_EQ(read.run, replay.run);
    EXPECT_EQ(read.screenWidth, 540);
    EXPECT_EQ(read.screenHeight, 960);
    EXPECT_EQ(read.saves, replay.saves);
    EXPECT_EQ(read.loads, replay.loads);
    EXPECT_EQ(read.input, replay.input);
    EXPECT_EQ(read.frames, 100);
    // And again, to the byte.
    EXPECT_EQ(SerializeReplay(read), SerializeReplay(replay));

    // A run without input and without saved data is still a valid replay, unlike one whose lists
    // are of the wrong type.
    ReplayFile empty = Sample();
    empty.input.clear();
    empty.saves.clear();
    EXPECT_TRUE(ParseReplay(SerializeReplay(empty)).input.empty());
}

TEST(ReplayFileTest, TheRecordedOptionsReplaceTheCommandLinesOwn) {
    Options recorded;
    recorded.scene = 1;
    // The largest unsigned 64-bit value. It would lose digits if it passed through a double and
    // would not fit a signed integer.
    recorded.seed = 18446744073709551615ull;
    recorded.platformCode = 11;
    recorded.offline = true;
    recorded.backgroundAt = 3.5;
    recorded.song = 3;
    Options replayed;
    replayed.seed = 1;
    // Set here but left unset in the recording, so applying the run has to clear it, not just copy
    // the values that are present.
    replayed.songSeconds = 9;
    // Goes through the written file and back, so the values are tested as a replay would really
    // deliver them.
    ApplyRecordedRun(ParseReplay(SerializeReplay([&] {
                         ReplayFile file = Sample();
                         file.run = RecordedRun(recorded);
                         return file;
                     }())).run,
                     replayed);
    EXPECT_EQ(replayed.scene, 1);
    EXPECT_EQ(replayed.seed, 18446744073709551615ull);
    EXPECT_FALSE(replayed.songSeconds);
    EXPECT_EQ(replayed.platformCode, 11);
    EXPECT_TRUE(replayed.offline);
    EXPECT_EQ(replayed.backgroundAt, 3.5);
    EXPECT_FALSE(replayed.watchAdAt);
    EXPECT_EQ(replayed.song, 3);

    Options options;
    // A run that holds nothing but its scene throws instead of leaving the other options as they
    // were.
    EXPECT_THROW(ApplyRecordedRun(json{{"scene", 0}}, options), ReplayError);
    EXPECT_THROW(ApplyRecordedRun(json::parse(R"({"scene": 0, "seed": -1, "songSeconds": null, "platformCode": null,
                                                  "offline": false})"), options), ReplayError);
    EXPECT_THROW(ApplyRecordedRun(json::parse(R"({"scene": 0, "seed": null, "songSeconds": 1e9, "platformCode": null,
                                                  "offline": false})"), options), ReplayError);
}

// Each case replaces one part of a good file; the error names the part.
TEST(ReplayFileTest, MalformedFilesAreRefusedWithTheFieldNamed) {
    const std::string good = SerializeReplay(Sample());
    // Each call starts from a fresh sample and sets one key, so no case inherits the damage of
    // another.
    auto with = [](const std::string& key, const json& value) {
        json document = json::parse(SerializeReplay(Sample()));
        document[key] = value;
        return document.dump();
    };
    // Each pair is a text and a piece of the expected message. Event frames are held against the
    // sample's 100 frames and against the event before them: 20 followed by 10 names input[1]. The
    // 100000 brackets must be refused for their depth before a recursive reader runs out of stack.
    // The last text is one byte over the limit and all spaces, so its message shows that size is
    // reported ahead of bad syntax.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "cut short"},
        {good.substr(0, good.size() / 2), "cut short"},
        {"[1, 2]", "not an object"},
        {"{\"format\": \"other\"}", "format"},
        {with("version", 2), "version 2"},
        {with("version", "1"), "version"},
        {with("build", 5), "build"},
        {with("screen", json::array({540})), "screen"},
        {with("screen", json::array({0, 960})), "screen[0]"},
        {with("frames", -1), "frames"},
        {with("frames", 1.5), "frames"},
        {with("frames", 18446744073709551615ull), "frames"},
        {with("saves", json{{"../escape", ""}}), "../escape"},
        {with("saves", json{{"DataPlayer", "not base64!"}}), "saves.DataPlayer"},
        {with("loads", json::array({json{{"frame", 500}, {"index", 0}, {"title", "x"}, {"stems", ""}}})), "loads[0].frame"},
        {with("loads", json::array({json{{"frame", 5}, {"index", 0}, {"title", "x"}}})), "loads[0].stems"},
        {with("input", json::array({json::array({10, "down", 0, 1.0})})), "input[0]"},
        {with("input", json::array({json::array({10, "tap", 0, 1.0, 2.0})})), "input[0][1]"},
        {with("input", json::array({json::array({10, "down", 9999, 1.0, 2.0})})), "input[0][2]"},
        {with("input", json::array({json::array({10, "down", 0, 1e300, 2.0})})), "input[0][3]"},
        {with("input", json::array({json::array({101, "back"})})), "after the end"},
        {with("input", json::array({json::array({20, "back"}), json::array({10, "back"})})), "input[1]"},
        {with("input", json::object()), "input"},
        {with("content", json{{"Tracks/A.json", 5}}), "content.Tracks/A.json"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
        {std::string(ReplayFile::kMaxBytes + 1, ' '), "larger than"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseReplay(text);
            // Shortened because one of the texts is larger than the greatest size a replay may
            // have.
            ADD_FAILURE() << "read: " << text.substr(0, 200);
        } catch (const ReplayError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
        }
    }
}

TEST(ReplayFileTest, ReplayedOptionsCannotComeFromTheCommandLine) {
    // These options shape the run itself, which a replay takes from its file; a second value from
    // the command line would contradict the recording.
    for (const std::string option : {"--seed=3", "--autoplay=good", "--seconds=4", "--scene=1", "--record=x.json", "--size=100x100", "--song=2"}) {
        try {
            ParseOptions({"--replay", "r.json", option});
            ADD_FAILURE() << option;
        } catch (const OptionError& error) {
            EXPECT_NE(std::string(error.what()).find("cannot go with --replay"), std::string::npos) << error.what();
        }
    }
    // Running without a window and writing a report do not conflict with the recording, so they
    // are accepted beside it.
    const Options options = ParseOptions({"--replay", "r.json", "--headless", "--report", "out.json"});
    EXPECT_EQ(*options.replay, "r.json");
    // Paths are checked in a step of their own, which reports a missing replay file or recording
    // folder with the same error type as a bad option.
    EXPECT_THROW(CheckOptionPaths(ParseOptions({"--replay", "/no/such/replay.json"})), OptionError);
    EXPECT_THROW(CheckOptionPaths(ParseOptions({"--record", "/no/such/folder/r.json"})), OptionError);
}

TEST(ReplayFileTest, AContentDifferenceNamesTheDocument) {
    const std::map<std::string, std::string> recorded = {{"A.json", "1"}, {"B.json", "2"}};
    // An empty text means that the contents agree, so callers can test for that.
    EXPECT_EQ(DescribeContentDifference(recorded, recorded), "");
    // Each case here differs in a single document; which one is named when several differ is not
    // settled by this test.
    EXPECT_EQ(DescribeContentDifference(recorded, {{"A.json", "1"}, {"B.json", "3"}}), "B.json changed");
    EXPECT_EQ(DescribeContentDifference(recorded, {{"A.json", "1"}}), "B.json is missing");
    EXPECT_EQ(DescribeContentDifference(recorded, {{"A.json", "1"}, {"B.json", "2"}, {"C.json", "0"}}), "C.json is new");
}

}  // namespace
