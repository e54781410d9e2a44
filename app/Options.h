// The command line of the rillway executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    int scene = 0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::string> songHost;  // where songs are downloaded from: an http, https or file address
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> report;
    std::optional<double> songSeconds;
    std::optional<std::string> autoplay;  // good, miss or strike
    std::string revive = "decline";       // the autoplay's answer to the revive offer: watch, decline or timeout
    std::optional<int> song;              // select the song at this place of the catalogue (from 0) at the start
    int width = 540;
    int height = 960;
    std::optional<std::filesystem::path> screenshot;  // write the frame at `screenshotAt` here and exit
    double screenshotAt = 1.0;                        // simulated seconds
    std::optional<int> platformCode;                  // behave as this platform (default: the Linux desktop)
    bool verbose = false;                             // info messages on the console too
    bool offline = false;                             // the device cannot reach the network
    std::optional<double> watchAdAt;                  // ask for a rewarded video at this second of real time
    std::optional<std::filesystem::path> audioCapture;  // write what the player would hear to this WAV file
    std::optional<double> backgroundAt;  // the second at which the game goes to the background and back
};

// The longest song --song-seconds may stand in for: an hour.
inline constexpr double kMaxSongSeconds = 3600.0;

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OptionError with a one-line message for an unknown option or a bad value.
Options ParseOptions(const std::vector<std::string>& arguments);

// Checks, before the game starts, that the report can be written where --report says (its folder
// exists and takes files) and that --data-dir is a folder that can be written (made when missing);
// throws OptionError with the reason.
void CheckOptionPaths(const Options& options);

extern const char* const kUsage;
