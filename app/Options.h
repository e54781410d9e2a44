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
    std::optional<std::filesystem::path> record;  // write a replay of the run to this file
    std::optional<std::filesystem::path> replay;  // play this replay instead of the player
};

// The longest song --song-seconds may stand in for: an hour.
inline constexpr double kMaxSongSeconds = 3600.0;

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OptionError with a one-line message for an unknown option or a bad value.
Options ParseOptions(const std::vector<std::string>& arguments);

// The options that decide the game, which a replay brings along and the command line may not give
// beside --replay.
inline constexpr const char* kReplayedOptions[] = {"--scene", "--seed", "--song-seconds", "--platform-code", "--offline",
                                                   "--watch-ad", "--background-at", "--autoplay", "--frames", "--seconds",
                                                   "--record", "--size", "--song"};

// Checks, before the game starts, that the report can be written where --report says (its folder
// exists and takes files), that a --record file can be written in the same way, that --replay names
// a file, and that --data-dir is a folder that can be written (made when missing);
// throws OptionError with the reason.
void CheckOptionPaths(const Options& options);

extern const char* const kUsage;
