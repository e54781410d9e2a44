// Whole games from the menu through the game's own binary, their songs fetched from a song host over
// HTTP that the test serves on 127.0.0.1: a first start on an empty data folder downloads the picked
// song's five stems into the cache and plays it, a second start plays it from the cache without a
// single request, and --song picks another song.
#include "support/HttpFaultServer.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::HttpFaultServer;

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MenuRunTest : public ::testing::Test {
protected:
    // The song host serves every stem the build made, as the song server would.
    static void SetUpTestSuite() {
        manifest = ReadJson(fs::path(RILLWAY_SONGS_DIR) / "songs.json");
        server = std::make_unique<HttpFaultServer>();
        for (const auto& song : manifest["songs"]) {
            for (const auto& stem : song["stems"]) {
                const std::string file = stem["file"];
                server->Serve("/" + file, ReadFile(fs::path(RILLWAY_SONGS_DIR) / file));
            }
        }
    }
    static void TearDownTestSuite() { server.reset(); }

    // A headless game from the menu on the test's data folder; its report.
    json Play(const std::string& options = "") {
        const fs::path report = data.Root() / "report.json";
        fs::remove(report);
        const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --seed 7 --autoplay=good --seconds 400" +
                                    " --song-host " + server->Url("/") + " --data-dir \"" + (data.Root() / "data").string() +
                                    "\" --report \"" + report.string() + "\" " + options + " > \"" +
                                    (data.Root() / "log.txt").string() + "\" 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadFile(data.Root() / "log.txt");
        return ReadJson(report);
    }
    // The song folders the host was asked for.
    static std::set<std::string> SongsRequested() {
        std::set<std::string> songs;
        for (const auto& seen : server->Requests()) songs.insert(seen.path.substr(1, seen.path.find('/', 1) - 1));
        return songs;
    }
    // Every stem of the song at place `index` was asked for, and is in the cache, whole.
    void ExpectCached(int index) {
        const json& song = manifest["songs"][index];
        std::set<std::string> asked;
        for (const auto& seen : server->Requests()) asked.insert(seen.path);
        for (int j = 0; j < 5; ++j) {
            const json& stem = song["stems"][j];
            EXPECT_TRUE(asked.count("/" + stem["file"].get<std::string>())) << stem["file"];
            const fs::path cached = data.Root() / "data" / (song["title"].get<std::string>() + "_" + std::to_string(j) + ".mp3");
            ASSERT_TRUE(fs::exists(cached)) << cached;
            EXPECT_EQ(fs::file_size(cached), stem["bytes"].get<std::uintmax_t>()) << cached;
        }
    }
    static void ExpectAWholeGame(const json& report) {
        ASSERT_TRUE(report.is_object());
        EXPECT_FALSE(report.contains("error")) << report["error"];
        EXPECT_EQ(report["scene"], 1) << "the game scene, reached from the menu";
        EXPECT_GT(report["gameStartAt"].get<double>(), 0.0);
        EXPECT_EQ(report["game"]["end"], "splashdown");
        EXPECT_EQ(report["game"]["jumps"]["missed"], 0);
        EXPECT_EQ(report["hookErrors"], 0);
    }

    static inline json manifest;
    static inline std::unique_ptr<HttpFaultServer> server;
    testing_support::TempAssets data;
};

TEST_F(MenuRunTest, AFirstStartDownloadsThePickedSongAndTheNextPlaysItFromTheCacheWithoutARequest) {
    server->ClearRequests();
    const json first = Play();
    ExpectAWholeGame(first);
    // The first song is selected on a first start: only its stems were fetched.
    EXPECT_EQ(SongsRequested(), std::set<std::string>{manifest["songs"][0]["id"].get<std::string>()});
    ExpectCached(0);
    // The slide was built for the song's length.
    EXPECT_NEAR(first["slide"]["songSeconds"].get<double>(), manifest["songs"][0]["seconds"].get<double>(), 0.01);
    // The report tells of the song and its fetch: each stem came down once, whole (the popup's load,
    // which takes over the menu's, goes on from the bytes already there), and of the music it made.
    std::uint64_t songBytes = 0;
    for (const auto& stem : manifest["songs"][0]["stems"]) songBytes += stem["bytes"].get<std::uint64_t>();
    EXPECT_EQ(first["song"]["index"], 0);
    EXPECT_EQ(first["song"]["title"], manifest["songs"][0]["title"]);
    EXPECT_EQ(first["song"]["stems"], 5);
    EXPECT_NEAR(first["song"]["seconds"].get<double>(), manifest["songs"][0]["seconds"].get<double>(), 1e-3);
    EXPECT_EQ(first["song"]["downloads"], 5);
    EXPECT_EQ(first["song"]["bytes"], songBytes);
    ASSERT_FALSE(first["music"]["levels"].empty()) << first["music"].dump();
    EXPECT_EQ(first["music"]["levels"].back()[1], 5) << "good jumps opened every stem";
    EXPECT_EQ(first["music"]["muted"], json::array({false, false, false, false, false}));

    server->ClearRequests();
    const json second = Play();
    ExpectAWholeGame(second);
    EXPECT_TRUE(server->Requests().empty()) << server->Requests().size() << " requests, the first " << server->Requests()[0].path;
    EXPECT_EQ(second["score"], first["score"]) << "the same song, the same seed, the same game";
    // The menu's load and the popup's each took the five stems from the cache.
    EXPECT_EQ(second["song"]["cacheHits"], 10);
    EXPECT_EQ(second["song"]["downloads"], 0);
    EXPECT_EQ(second["song"]["bytes"], 0);
    EXPECT_EQ(second["song"]["stems"], 5);
}

TEST_F(MenuRunTest, SongPicksAnotherSongWhichIsDownloadedAndPlayed) {
    server->ClearRequests();
    const json report = Play("--song 2");
    ExpectAWholeGame(report);
    EXPECT_EQ(SongsRequested(), std::set<std::string>{manifest["songs"][2]["id"].get<std::string>()});
    ExpectCached(2);
    EXPECT_NEAR(report["slide"]["songSeconds"].get<double>(), manifest["songs"][2]["seconds"].get<double>(), 0.01);
}

TEST_F(MenuRunTest, ASongPastTheCatalogueIsABadOption) {
    const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --frames 2 --song 99 --data-dir \"" +
                                (data.Root() / "data").string() + "\" > \"" + (data.Root() / "log.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(ReadFile(data.Root() / "log.txt"), "rillway: --song 99: the menu has " +
                                                     std::to_string(manifest["songs"].size()) + " songs (0 to " +
                                                     std::to_string(manifest["songs"].size() - 1) + ")\n");
}

}  // namespace
