// The game started for a window on a machine without a display: its own message, naming the way out,
// is the first thing the player reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(NoDisplayTest, TheGameSaysSoFirstAndSuggestsHeadless) {
    const fs::path errors = fs::temp_directory_path() / "rillway-no-display.txt";
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \"") +
                                RILLWAY_BINARY + "\" --data-dir \"" + fs::temp_directory_path().string() +
                                "/rillway-no-display-data\" > /dev/null 2> \"" + errors.string() + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    const std::string said = text.str();
    EXPECT_EQ(said.rfind("rillway: no display found", 0), 0u) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(said.find("XDG_RUNTIME_DIR"), std::string::npos) << "nothing else speaks first: " << said;
}

}  // namespace
