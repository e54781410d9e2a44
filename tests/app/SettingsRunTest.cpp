// The player's settings across runs of the game's own binary: a first run on an empty data folder
// writes the game's three blocks as it ends, however it ends (its time is up, Ctrl+C, a kill); music
// switched off in one run starts the next run's music channel at volume 0; and a ride whose window
// loses focus is frozen under the pause popup when the player comes back.
#include "game/flow/DataManager.h"

#include "framework/persistence/DataHelper.h"
#include "io/DataFolder.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SettingsRunTest : public ::testing::Test {
protected:
    // Runs the game headless on the test's data folder; returns its report.
    json Run(const std::string& arguments) {
        const fs::path report = folder.Root() / "report.json";
        fs::remove(report);
        const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --data-dir \"" +
                                    data.string() + "\" --report \"" + report.string() + "\" " + arguments +
                                    " > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(report);
        return in ? json::parse(in) : json();
    }
    std::vector<std::string> Blocks() const {
        std::vector<std::string> found;
        for (const char* name : {"DataSettings", "DataProgress", "DataPlayer"}) {
            if (fs::exists(data / name)) found.emplace_back(name);
        }
        return found;
    }
    // The settings block as the game wrote it, read through the block's own code.
    std::unique_ptr<Rillway::DataSettings> StoredSettings() const {
        platform::DataFolder::SetPath(data);
        auto stored = Halcor::DataHelper::Load<Rillway::DataSettings>(Rillway::DataManager::DataSettingsPath);
        if (stored) stored->Init();
        return stored;
    }

    testing_support::TempDataFolder folder;  // the test's own files; the game's data folder inside it
    fs::path data = folder.Root() / "data";
    const std::vector<std::string> all{"DataSettings", "DataProgress", "DataPlayer"};
};

TEST_F(SettingsRunTest, MusicSwitchedOffInOneRunStartsTheNextRunsMusicAtVolumeZero) {
    json first = Run("--seconds 3");
    EXPECT_EQ(Blocks(), all) << "the first run's end saved the three blocks";
    EXPECT_EQ(first["settings"], json::parse(R"({"sound": true, "music": true, "vibration": true, "haptics": true})"));
    EXPECT_EQ(first["audio"]["musicVolume"], 1.0);
    EXPECT_EQ(first["audio"]["soundVolume"], 1.0);

    // The player switches the music off: the block as the game keeps it, saved as the game saves it.
    std::unique_ptr<Rillway::DataSettings> settings = StoredSettings();
    ASSERT_NE(settings, nullptr);
    settings->MusicEnabled().SetData(false);
    Halcor::DataHelper::Save(*settings, Rillway::DataManager::DataSettingsPath);

    json second = Run("--frames 1");
    EXPECT_EQ(second["audio"]["musicVolume"], 0.0) << "from its first frame";
    EXPECT_EQ(second["audio"]["soundVolume"], 1.0);
    EXPECT_EQ(second["settings"]["music"], false);
    json third = Run("--autoplay=good --seconds 40");
    EXPECT_EQ(third["audio"]["musicVolume"], 0.0) << "and for a whole ride";
    EXPECT_FALSE(StoredSettings()->MusicEnabled().Data()) << "the next saves keep it off";
    EXPECT_TRUE(StoredSettings()->SoundEnabled().Data());
}

// Ctrl+C in the terminal and a kill end the run as its time running out does, saved and reported, with
// the signal's exit code.
TEST_F(SettingsRunTest, AnInterruptedRunSavesBeforeItExits) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        fs::remove_all(data);
        const fs::path report = folder.Root() / "interrupted.json";
        int errors[2];
        ASSERT_EQ(pipe(errors), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(errors[1], STDERR_FILENO);
            close(errors[0]);
            execl(RILLWAY_BINARY, RILLWAY_BINARY, "--headless", "--data-dir", data.c_str(), "--report", report.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(errors[1]);
        // The game says when it runs without a limit: by then it stops cleanly on a signal.
        std::string said;
        char buffer[256];
        while (said.find("until stopped") == std::string::npos) {
            const ssize_t got = read(errors[0], buffer, sizeof buffer);
            if (got <= 0) break;
            said.append(buffer, static_cast<std::size_t>(got));
        }
        ASSERT_NE(said.find("until stopped"), std::string::npos) << said;
        kill(child, signal);
        while (read(errors[0], buffer, sizeof buffer) > 0) {
        }
        close(errors[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(Blocks(), all);
        EXPECT_TRUE(fs::exists(report));
    }
}

// The window loses focus mid-ride and gets it back: the ride waits, frozen, under the pause popup (the
// autoplay leaves a pause alone, as the player who paused would want).
TEST_F(SettingsRunTest, ARideWhoseWindowLosesFocusWaitsUnderThePausePopup) {
    json report = Run("--autoplay=good --seed 7 --background-at 20 --seconds 30");
    ASSERT_TRUE(report.contains("popups")) << report.dump();
    ASSERT_EQ(report["popups"].size(), 1u);
    EXPECT_NE(report["popups"][0].get<std::string>().find("PopupPause"), std::string::npos) << report["popups"];
    EXPECT_EQ(report["timeScale"], 0.0);
    EXPECT_EQ(report["game"]["end"], "running");
    EXPECT_EQ(Blocks(), all);

    // Ten seconds frozen: the ride got no further than a run that stops at the loss of focus.
    json stopped = Run("--autoplay=good --seed 7 --seconds 20.1");
    EXPECT_EQ(report["score"], stopped["score"]);
    EXPECT_EQ(report["game"]["peaksPassed"], stopped["game"]["peaksPassed"]);
    EXPECT_EQ(stopped["popups"], json::array()) << "no pause without the focus loss";
}

}  // namespace
