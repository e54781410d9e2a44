// SIGTERM and SIGINT end the game's binary promptly: between frames with the run's usual end, and in
// the middle of a long scene load too.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Ended {
    int exitCode = -1;
    double secondsAfterSignal = 0.0;
};

// A data folder of its own for each run, made by the game once its signal handlers are in place.
fs::path FreshDataDir() {
    static int runs = 0;
    fs::path folder = fs::temp_directory_path() /
                      ("rillway-signal-data-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return folder;
}

// Starts the binary with `arguments` on a fresh data folder, waits until the game has made that folder
// (a slow start, say under the sanitizers on a busy machine, must not meet the signal before the
// game's handlers do), sends `signal` after `delay` more and waits (at most a minute).
Ended SignalAfter(const std::vector<std::string>& arguments, std::chrono::milliseconds delay, int signal) {
    const fs::path dataDir = FreshDataDir();
    std::vector<std::string> all{RILLWAY_BINARY, "--data-dir", dataDir.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Ended ended;
    const int spawned = posix_spawn(&pid, RILLWAY_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return ended;
    for (const auto start = Clock::now(); !fs::exists(dataDir) && Clock::now() - start < std::chrono::seconds(60);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(delay);
    kill(pid, signal);
    const auto sent = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() - sent > std::chrono::seconds(60)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ended.secondsAfterSignal = std::chrono::duration<double>(Clock::now() - sent).count();
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    return ended;
}

TEST(SignalTest, ARunningGameEndsAtTheNextFrameWithTheSignalsExitCode) {
    for (int signal : {SIGINT, SIGTERM}) {
        Ended ended = SignalAfter({"--headless"}, std::chrono::milliseconds(500), signal);
        EXPECT_EQ(ended.exitCode, 128 + signal);
        EXPECT_LT(ended.secondsAfterSignal, 3.0);
    }
}

// The game scene with a quarter of a million extra objects takes far longer to load than the few
// seconds in which a signal must end the run.
TEST(SignalTest, ALongLoadIsCutShort) {
    std::random_device device;
    const fs::path assets = fs::temp_directory_path() / ("rillway-signal-" + std::to_string(device()));
    fs::copy(RILLWAY_ASSETS, assets, fs::copy_options::recursive);
    {
        std::ifstream in(assets / "Scenes/Game.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        std::string text = scene.dump();
        std::string filler;
        for (int i = 0; i < 250000; ++i) filler += R"(,{"name":"Filler","children":[{"name":"A"},{"name":"B"}]})";
        text.insert(text.rfind(']'), filler);
        std::ofstream(assets / "Scenes/Game.json") << text;
    }
    Ended ended = SignalAfter({"--headless", "--scene", "1", "--assets", assets.string()},
                              std::chrono::milliseconds(500), SIGTERM);
    EXPECT_EQ(ended.exitCode, 128 + SIGTERM);
    EXPECT_LT(ended.secondsAfterSignal, 5.0);
    std::error_code ignored;
    fs::remove_all(assets, ignored);
}

}  // namespace
