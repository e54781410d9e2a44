/*
 * Checks that opening an address starts a launcher command with that address as its one argument,
 * with no shell reading it and no wait for it to finish. A script placed first on PATH plays the
 * launcher and reports through files in a temporary folder: Open starts it, it writes args, and
 * TakeArguments polls for that file. PATH, the command and the handler are shared by the process,
 * so the fixture sets them anew before each test.
 */
#include "io/UrlOpener.h"

#include "core/Log.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::UrlOpener;

// A folder at the front of PATH with a fake launcher that writes its argument count and its arguments,
// one per line, to "args" beside itself; while a file "hold" lies beside it (for at most 20 s), it
// waits first, like a browser that stays open.
class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        dir = folder.Root();
        fs::path script = dir / UrlOpener::DefaultCommand;
        // The script writes args.part and then renames it, so a reader that finds args finds it
        // whole.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "out='" << (dir / "args").string() << "'\n"
                              << "i=0; while [ -e '" << (dir / "hold").string()
                              << "' ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i+1)); done\n"
                              << "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                              << "mv \"$out.part\" \"$out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        // The launcher is looked up by name, so this folder has to come before any that holds a
        // real one.
        setenv("PATH", (dir.string() + ":" + _oldPath).c_str(), 1);
        UrlOpener::SetHandler({});
        UrlOpener::SetCommand({});
    }
    ~UrlOpenerTest() override {
        setenv("PATH", _oldPath.c_str(), 1);
        UrlOpener::SetCommand({});
    }

    // The lines the fake launcher wrote, once it has written them.
    std::vector<std::string> TakeArguments() {
        // Removing the file at the end keeps the next Open of the same test from reading old
        // lines. If nothing was written within 20 s the result is empty, and the caller's
        // comparison fails.
        const fs::path file = dir / "args";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        fs::remove(file);
        return lines;
    }

    static bool HasChildren() {
        int status = 0;
        // waitpid gives -1 with ECHILD when the process has no child at all. A 0 means one still
        // runs and a positive id means one had ended unreaped; both count as having children.
        return !(waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD);
    }

    testing_support::TempAssets folder;
    fs::path dir;

private:
    std::string _oldPath;
};

TEST_F(UrlOpenerTest, TheAddressArrivesAsOneUnchangedArgumentAndRunsNothing) {
    const std::string touched = (dir / "touched").string();
    const std::string addresses[] = {
        "https://example.com/a b;$(touch " + touched + ")&c=\"d\"",
        "http://x/`touch " + touched + "`|cat>" + touched + " 'q' \\ $HOME * ~",
        "--version",
        "",
    };
    for (const std::string& address : addresses) {
        ASSERT_TRUE(UrlOpener::Open(address)) << address;
        EXPECT_FALSE(HasChildren()) << "the launcher is left to init: nothing to reap, no zombie";
        EXPECT_EQ(TakeArguments(), (std::vector<std::string>{"1", address}));
        EXPECT_FALSE(fs::exists(touched)) << address;
    }
}

TEST_F(UrlOpenerTest, TheCallDoesNotWaitForTheBrowser) {
    std::ofstream(dir / "hold") << "";
    ASSERT_TRUE(UrlOpener::Open("https://example.com"));
    EXPECT_FALSE(fs::exists(dir / "args")) << "returned while the launcher still runs";
    fs::remove(dir / "hold");
    EXPECT_EQ(TakeArguments(), (std::vector<std::string>{"1", "https://example.com"}));
}

TEST_F(UrlOpenerTest, ALauncherThatCannotStartIsAWarning) {
    UrlOpener::SetCommand("rillway-no-such-launcher");
    platform::LogCapture log;
    bool opened = true;
    EXPECT_NO_THROW(opened = UrlOpener::Open("https://example.com"));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "rillway-no-such-launcher"));
    EXPECT_FALSE(HasChildren());

    UrlOpener::SetCommand({});
    // The length is given because a C string would stop at the NUL: 20 characters, the NUL and the
    // 4 of tail make 25.
    EXPECT_FALSE(UrlOpener::Open(std::string("https://example.com/\0tail", 25)));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "NUL"));
    EXPECT_FALSE(fs::exists(dir / "args")) << "a cut address is not handed on";
}

TEST_F(UrlOpenerTest, AnInstalledHandlerTakesTheAddressInsteadOfTheLauncher) {
    std::vector<std::string> opened;
    UrlOpener::SetHandler([&opened](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(UrlOpener::Open("https://example.com/?a=1&b=2"));
    // The handler refers to the local vector, so it is taken out before that vector goes.
    UrlOpener::SetHandler({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/?a=1&b=2"}));
    EXPECT_FALSE(fs::exists(dir / "args"));
}

}  // namespace
