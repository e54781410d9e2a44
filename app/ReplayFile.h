// The replay file (--record, --replay): a small versioned JSON document holding what decides a game
// (the build, the content's digests, the run's options, the screen, the saved blocks the run started
// with, the song loads) and every pointer press, release and drag and every back key with the
// simulated frame it was delivered at. Reading one is outside input: size, depth and every field are
// checked, and a bad file is a ReplayError with the reason.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Options;

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayInput {
    enum class Kind { Down, Up, Move, Back };
    long long frame = 0;
    Kind kind = Kind::Down;
    int pointer = 0;  // not used by Back
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const ReplayInput&) const = default;
};

// A song load that completed: at which frame, which catalogue entry, and the digest of its stems' bytes.
struct ReplayLoad {
    long long frame = 0;
    int index = 0;
    std::string title;
    std::string stems;
    bool operator==(const ReplayLoad&) const = default;
};

struct ReplayFile {
    static constexpr int kVersion = 1;
    // The largest file read, and the most input events and loads one may hold.
    static constexpr std::uintmax_t kMaxBytes = 8u << 20;
    static constexpr std::size_t kMaxInput = 500000;
    static constexpr std::size_t kMaxLoads = 10000;
    static constexpr std::size_t kMaxSaveBytes = 1u << 20;

    std::string build;
    std::map<std::string, std::string> content;  // resource path → digest
    nlohmann::json run = nlohmann::json::object();  // the options that decide the game
    int screenWidth = 0;
    int screenHeight = 0;
    std::map<std::string, std::string> saves;  // saved block file name → its bytes
    std::vector<ReplayLoad> loads;
    std::vector<ReplayInput> input;
    long long frames = 0;  // the frame the run ended at
};

std::string SerializeReplay(const ReplayFile& replay);
// Throws ReplayError naming what is wrong.
ReplayFile ParseReplay(std::string_view text);
// Reads and parses `file`; ReplayError names the file.
ReplayFile ReadReplay(const std::filesystem::path& file);
// Writes atomically (a temporary file renamed over the target); std::runtime_error when it cannot.
void WriteReplay(const ReplayFile& replay, const std::filesystem::path& file);

// The options of a run that decide its game, as the file keeps them, and back: the recorded ones
// replace those of `options`.
nlohmann::json RecordedRun(const Options& options);
void ApplyRecordedRun(const nlohmann::json& run, Options& options);

// The saved blocks of the data folder, to start a replay from: its files named as blocks are (a class
// name, namespace-qualified or not), each at most kMaxSaveBytes (larger ones are left out).
std::map<std::string, std::string> ReadSavedBlocks(const std::filesystem::path& dataFolder);
