// Makes one stem of a song available as a clip: from its cache file when there is one, otherwise
// fetched from its link on the song host into the cache first. It reports one OnLoadComplete or one
// OnLoadError per Load; a new Load, or Stop, ends whatever the last one was doing.
#pragma once

#include "audio/AudioClip.h"
#include "framework/events/Callback.h"
#include "io/WebRequest.h"
#include "scene/Routine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Lyrant {

class SongTrackLoader {
public:
    enum class Stage { Idle, Downloading, LoadingFile, Loaded, Failed };

    // What the loaders did since the process started.
    struct Counts {
        int cacheHits = 0;       // stems opened from a cache file that was already there
        int downloads = 0;       // stems fetched from the song host
        std::uint64_t bytes = 0;  // bytes that came from the song host, cut transfers included
        int errors = 0;
    };

    SongTrackLoader() = default;
    SongTrackLoader(const SongTrackLoader&) = delete;
    SongTrackLoader& operator=(const SongTrackLoader&) = delete;
    ~SongTrackLoader();

    Callback<> OnLoadComplete;
    Callback<> OnLoadError;

    // Loads the stem of `link` (relative to the song host) kept as `fileName` + ".mp3".
    void Load(const std::string& link, const std::string& fileName);
    // Loads the stem from the file `file` where it is (a song of the player's own): no download, no
    // cache, and the file is never changed.
    void LoadFile(const std::filesystem::path& file);
    // Ends the running download or file load, if any, without an event; a clip already loaded stays.
    void Stop();

    platform::AudioClip* Clip() const { return _clip.get(); }
    const std::string& FileName() const { return _fileName; }
    Stage GetStage() const { return _stage; }
    bool Running() const { return _routine.Running(); }
    // The last error, with the file or the address; empty after a success.
    const std::string& Error() const { return _error; }
    // The download's bytes so far and its announced size (counting what an earlier, cut transfer left).
    std::uint64_t BytesReceived() const { return _bytesReceived; }
    std::optional<std::uint64_t> BytesTotal() const { return _bytesTotal; }

    static const Counts& Stats() { return _counts; }
    // The web settings of the stems' downloads (time-outs, size cap, share of bytes a frame).
    static platform::WebRequestSettings& DownloadSettings() { return _downloadSettings; }

private:
    void Reset(const std::string& fileName);
    void StartFileLoad(const std::filesystem::path& localPath, bool cached = true);
    void Routine_OnProgress(const platform::WebRequest& request);
    void Routine_OnError(const std::string& message);

    platform::RoutineHandle _routine;
    std::string _fileName;
    std::unique_ptr<platform::AudioClip> _clip;
    Stage _stage = Stage::Idle;
    std::string _error;
    std::uint64_t _bytesReceived = 0;
    std::uint64_t _bytesCounted = 0;  // of this request's bytes, those already in the counts
    std::optional<std::uint64_t> _bytesTotal;
    static Counts _counts;
    static platform::WebRequestSettings _downloadSettings;
};

}  // namespace Lyrant
