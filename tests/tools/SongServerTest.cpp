// The song server run as a player runs it: its answers to whole and ranged requests and to paths that
// would lead out of its folder.
#include <httplib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test starts the real server program as a child process on a port the system picks, talks to
// it over HTTP, and stops it afterwards. SetUp writes one small stem into a fresh folder, forks
// the server with its output on a pipe, and reads the port from the first line printed. Get()
// depends on that port, so requests are possible only once SetUp has succeeded.
class SongServerTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device device;
        _root = fs::temp_directory_path() / ("rillway-song-server-" + std::to_string(device()));
        fs::create_directories(_root / "song");
        std::ofstream(_root / "song" / "stem0.mp3", std::ios::binary) << kBody;
        // Lies beside the served folder, not in it, as the target for the paths that climb out.
        std::ofstream(_root.string() + "-secret") << "outside";

        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        _server = ::fork();
        ASSERT_GE(_server, 0);
        if (_server == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(RILLWAY_SONG_SERVER, RILLWAY_SONG_SERVER, "--port", "0", "--root", _root.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // The first line names the address it listens on: "Serving <root> at http://127.0.0.1:PORT/ ...".
        std::FILE* lines = ::fdopen(out[0], "r");
        // Reading waits until the server prints. If it cannot start, the child exits and the pipe
        // ends, which gives null instead of a hang, since the parent has closed its own writing
        // end.
        char line[1024] = {};
        ASSERT_NE(std::fgets(line, sizeof(line), lines), nullptr) << "the server printed nothing";
        const std::string text = line;
        const auto at = text.find("127.0.0.1:");
        ASSERT_NE(at, std::string::npos) << text;
        _port = std::stoi(text.substr(at + 10));
        _lines = lines;
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed. The check matters because kill with -1 would
        // signal every process the user may signal. Waiting reaps the child before its folder is
        // deleted.
        if (_server > 0) {
            ::kill(_server, SIGTERM);
            ::waitpid(_server, nullptr, 0);
        }
        if (_lines) std::fclose(_lines);
        std::error_code ignored;
        fs::remove_all(_root, ignored);
        fs::remove(_root.string() + "-secret", ignored);
    }

    // The range comes without its unit: "15-" is sent as "bytes=15-". An empty one sends no Range
    // header at all.
    httplib::Result Get(const std::string& path, const std::string& range = {}) {
        httplib::Client client("127.0.0.1", _port);
        httplib::Headers headers;
        if (!range.empty()) headers.emplace("Range", "bytes=" + range);
        return client.Get(path, headers);
    }

    const fs::path& Root() const { return _root; }

    // Exactly 20 bytes, the total that the expected Content-Range values name. Each character
    // differs, so a body shifted by one byte shows.
    static inline const std::string kBody = "0123456789abcdefghij";

private:
    fs::path _root;
    pid_t _server = -1;
    int _port = 0;
    std::FILE* _lines = nullptr;
};

TEST_F(SongServerTest, RangesAreAnsweredAsAStaticFileServerAnswersThem) {
    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    };
    // A range such as "-3" counts from the end: 20 - 3 = 17, so bytes 17 to 19 are "hij".
    const Case cases[] = {
        {"", 200, kBody, ""},
        {"0-9", 206, "0123456789", "bytes 0-9/20"},
        {"15-", 206, "fghij", "bytes 15-19/20"},
        {"-3", 206, "hij", "bytes 17-19/20"},
        // Nothing is left past the end: the client that holds the whole file is told so.
        {"20-", 416, "", "bytes */20"},
        {"25-", 416, "", "bytes */20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Range: " + c.range);
        const auto result = Get("/song/stem0.mp3", c.range);
        // Fatal, since without a response there is nothing to dereference below.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.body);
        // A missing header reads as an empty string, so the first case also checks that a whole
        // answer carries no Content-Range.
        EXPECT_EQ(result->get_header_value("Content-Range"), c.contentRange);
    }
}

TEST_F(SongServerTest, NothingOutsideItsFolderIsServed) {
    // Cutting three characters removes the leading "/..", so the third path below is the same
    // climb with its dots percent-encoded.
    const std::string outside = "/../" + Root().filename().string() + "-secret";
    for (const std::string& path : {outside, std::string("/song/../.." + outside), std::string("/%2e%2e" + outside.substr(3)),
                                    std::string("/song"), std::string("/nothing.mp3")}) {
        SCOPED_TRACE(path);
        const auto result = Get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
    }
}

}  // namespace
