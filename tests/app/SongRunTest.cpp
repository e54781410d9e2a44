// A song through the game's own binary: a headless game opened at the game scene on an empty data
// folder fetches the song's five stems from a song host on 127.0.0.1, plays them as the layered music,
// and a second game takes them from the cache without a single request.
#include "support/HttpFaultServer.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::HttpFaultServer;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SongRunTest : public ::testing::Test {
protected:
    SongRunTest() {
        std::ifstream in(fs::path(RILLWAY_SONGS_DIR) / "songs.json");
        manifest = json::parse(in);
        for (const auto& song : manifest["songs"]) {
            for (const auto& stem : song["stems"]) {
                const std::string file = stem["file"];
                server.Serve("/songs/" + file, Bytes(fs::path(RILLWAY_SONGS_DIR) / file));
            }
        }
    }

    json Play() {
        const fs::path report = folder.Root() / "report.json";
        fs::remove(report);
        const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --scene 1 --seed 3 --autoplay=good" +
                                    " --seconds 150 --song-host " + server.Url("/songs/") + " --data-dir \"" +
                                    (folder.Root() / "data").string() + "\" --report \"" + report.string() + "\" > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(report);
        return json::parse(in);
    }

    HttpFaultServer server;
    testing_support::TempAssets folder;
    json manifest;
};

TEST_F(SongRunTest, TheFirstGameFetchesTheStemsAndPlaysThemTheSecondTakesThemFromTheCache) {
    const json first = Play();
    const json& song = manifest["songs"][0];
    std::uint64_t songBytes = 0;
    for (const auto& stem : song["stems"]) songBytes += stem["bytes"].get<std::uint64_t>();

    EXPECT_EQ(first["song"]["index"], 0);
    EXPECT_EQ(first["song"]["title"], song["title"]);
    EXPECT_EQ(first["song"]["stems"], 5);
    EXPECT_NEAR(first["song"]["seconds"].get<double>(), song["seconds"].get<double>(), 1e-3);
    EXPECT_EQ(first["song"]["downloads"], 5);
    EXPECT_EQ(first["song"]["cacheHits"], 0);
    EXPECT_EQ(first["song"]["bytes"], songBytes);
    EXPECT_EQ(server.Requests().size(), 5u);

    // The autoplay jumps well: the level climbs one stem a jump to all five, and stays.
    const json& levels = first["music"]["levels"];
    ASSERT_EQ(levels.size(), 5u) << first["music"].dump();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(levels[i][1], i + 1);
        if (i > 0) EXPECT_GT(levels[i][0].get<double>(), levels[i - 1][0].get<double>());
    }
    EXPECT_EQ(first["music"]["muted"], json::array({false, false, false, false, false}));
    const json& positions = first["music"]["positions"];
    ASSERT_EQ(positions.size(), 5u);
    for (const auto& position : positions) EXPECT_EQ(position, positions[0]) << "the stems stay on one sample";
    EXPECT_GT(positions[0].get<long long>(), 0);

    server.ClearRequests();
    const json second = Play();
    EXPECT_TRUE(server.Requests().empty()) << "the second game asks the host for nothing";
    EXPECT_EQ(second["song"]["cacheHits"], 5);
    EXPECT_EQ(second["song"]["downloads"], 0);
    EXPECT_EQ(second["song"]["bytes"], 0);
    EXPECT_EQ(second["song"]["stems"], 5);
}

}  // namespace
