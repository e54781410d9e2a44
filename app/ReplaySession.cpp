/*
 * Prepares a run to follow a recording, cleans up after it, and gathers the facts a new recording
 * starts with. The constructor reads the file and rewrites the options, CheckContent compares the
 * assets, and MakeDataFolder fills a temporary folder with the recorded saves and links to cached
 * stems. The destructor copies new stems back and deletes that folder, so its path must not be
 * used after the session ends.
 */
#include "ReplaySession.h"

#include "BuildIdentity.h"
#include "ContentDigest.h"
#include "Options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr int kMaxWindowHeight = 960;
}

const char* BuildIdentity() { return RILLWAY_BUILD_IDENTITY; }

// The build is checked before any option changes, so a refused build leaves `options` as they
// were. `options.replay` must be set.
ReplaySession::ReplaySession(Options& options) : _file(*options.replay), _replay(ReadReplay(*options.replay)) {
    if (_replay.build != BuildIdentity()) {
        throw ReplayError("replay " + _file.string() + " was recorded by " + _replay.build + ", this is " + BuildIdentity());
    }
    try {
        ApplyRecordedRun(_replay.run, options);
    } catch (const ReplayError& error) {
        throw ReplayError(_file.string() + ": " + error.what());
    }
    // Length and input now come from the recording: its frame count replaces a limit in seconds,
    // and autoplay would add presses to those already recorded.
    options.frames = _replay.frames;
    options.seconds.reset();
    options.autoplay.reset();
    // A window keeps the recorded screen's shape, at most kMaxWindowHeight high (a headless recording's
    // screen is a phone's 1080x1920); the player moves the recorded places in proportion.
    options.width = _replay.screenWidth;
    options.height = _replay.screenHeight;
    if (!options.headless && options.height > kMaxWindowHeight) {
        // The width goes first because it needs the height before the cap: 1080x1920 gives 1080 *
        // 960 / 1920 = 540, so the window is 540x960.
        options.width = std::max(16, static_cast<int>(std::lround(static_cast<double>(options.width) * kMaxWindowHeight / options.height)));
        options.height = kMaxWindowHeight;
    }
}

ReplaySession::~ReplaySession() {
    if (!_dataFolder) return;
    // Stems the replay downloaded join the player's cache, for the next replay or game to take from.
    std::error_code error;
    // Errors end the scan or are ignored, since a destructor must not throw.
    for (auto it = fs::directory_iterator(*_dataFolder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        const fs::path target = _songCache / it->path().filename();
        // The regular file test follows links, so the links made at the start pass it too. The
        // symlink test leaves only stems written during the replay, and files the cache already
        // has are not overwritten.
        if (it->path().extension() == ".mp3" && it->is_regular_file(ignored) && !it->is_symlink(ignored) &&
            !fs::exists(target, ignored)) {
            fs::create_directories(_songCache, ignored);
            fs::copy_file(it->path(), target, ignored);
        }
    }
    std::error_code ignored;
    fs::remove_all(*_dataFolder, ignored);
}

void ReplaySession::CheckContent(const fs::path& assetsRoot) const {
    const std::string difference = DescribeContentDifference(_replay.content, DigestGameContent(assetsRoot));
    if (!difference.empty()) {
        throw ReplayError("replay " + _file.string() + " was recorded with other content: " + difference);
    }
}

const fs::path& ReplaySession::MakeDataFolder(const fs::path& songCache) {
    std::string pattern = (fs::temp_directory_path() / "rillway-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder for the replay in " + fs::temp_directory_path().string());
    // mkdtemp has put the real name into the pattern. Storing it at once lets the destructor
    // remove the folder even if a save fails to write.
    _dataFolder = pattern;
    _songCache = songCache;
    for (const auto& [name, bytes] : _replay.saves) {
        std::ofstream out(*_dataFolder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write the replay's saves into " + _dataFolder->string());
    }
    // The stems the player already has: a download replaces a link, never the player's file.
    std::error_code error;
    for (auto it = fs::directory_iterator(songCache, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (it->path().extension() == ".mp3" && it->is_regular_file(ignored)) {
            // The target is made absolute because a relative one would resolve from the link's own
            // folder.
            fs::create_symlink(fs::absolute(it->path(), ignored), *_dataFolder / it->path().filename(), ignored);
        }
    }
    return *_dataFolder;
}

// Loads, input and the final frame are left for the recorder to fill.
ReplayFile RecordingHead(const Options& options, const fs::path& assetsRoot, const fs::path& dataFolder, int screenWidth,
                         int screenHeight) {
    ReplayFile head;
    head.build = BuildIdentity();
    head.content = DigestGameContent(assetsRoot);
    head.run = RecordedRun(options);
    head.screenWidth = screenWidth;
    head.screenHeight = screenHeight;
    head.saves = ReadSavedBlocks(dataFolder);
    return head;
}
