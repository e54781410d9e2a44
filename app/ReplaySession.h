// A replay's run as a whole: before the game boots it reads the file, refuses one of another build or
// other content with the reason in one line (ReplayError, exit 2), puts the recorded options in place
// of the command line's and makes the data folder the replay plays in (the saved blocks the recording
// started with, and the player's song cache linked in), removed again at the end. It also assembles
// the head of a recording (--record) from the same facts.
#pragma once

#include "ReplayFile.h"

#include <filesystem>
#include <optional>

struct Options;

class ReplaySession {
public:
    // Reads --replay's file and checks its build; the recorded options then replace `options`' own.
    explicit ReplaySession(Options& options);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Throws ReplayError naming the first document that differs from the recording's content.
    void CheckContent(const std::filesystem::path& assetsRoot) const;
    // Makes the replay's own data folder from the recorded saves, with the stems of `songCache` (the
    // player's data folder) linked in; returns it. Stems the replay downloads go to `songCache` at the end.
    const std::filesystem::path& MakeDataFolder(const std::filesystem::path& songCache);

    const ReplayFile& File() const { return _replay; }

private:
    std::filesystem::path _file;
    ReplayFile _replay;
    std::optional<std::filesystem::path> _dataFolder;
    std::filesystem::path _songCache;
};

// The head of a recording: the build, the content's digests, the run's options, the screen, the saves
// of `dataFolder` as the run starts.
ReplayFile RecordingHead(const Options& options, const std::filesystem::path& assetsRoot,
                         const std::filesystem::path& dataFolder, int screenWidth, int screenHeight);

// This build's identity, as a replay records it.
const char* BuildIdentity();
