/*
 * Opens a stem in up to two routines, one after the other: a download into the cache when the file
 * is not there yet, then the opening of that file as a clip. Both use the one handle `_routine`,
 * so Stop ends whichever is under way. They come back through callbacks that set the stage, and
 * the clip or the error, before an event is raised. The counts and the web settings are static,
 * shared by the loaders.
 */
#include "songs/SongTrackLoader.h"

#include "songs/SongCache.h"
#include "songs/SongRoutines.h"

#include "framework/behaviours/HRoutineRunner.h"
#include "io/SongHost.h"

#include <system_error>

namespace Lyrant {

SongTrackLoader::Counts SongTrackLoader::_counts;
platform::WebRequestSettings SongTrackLoader::_downloadSettings;

SongTrackLoader::~SongTrackLoader() { Stop(); }

void SongTrackLoader::Reset(const std::string& fileName) {
    _fileName = fileName;
    _clip.reset();
    _error.clear();
    _bytesReceived = 0;
    _bytesCounted = 0;
    _bytesTotal.reset();
    Stop();
}

void SongTrackLoader::LoadFile(const std::filesystem::path& file) {
    Reset(file.stem().string());
    StartFileLoad(file, false);
}

void SongTrackLoader::Load(const std::string& link, const std::string& fileName) {
    Reset(fileName);
    const std::filesystem::path localPath = SongCache::PathOf(fileName);

    std::error_code ignored;
    // With the error code, a path that cannot be looked at counts as absent instead of throwing,
    // and the load goes on to the download.
    if (std::filesystem::is_regular_file(localPath, ignored)) {
        ++_counts.cacheHits;
        StartFileLoad(localPath);
        return;
    }
    std::string remotePath;
    try {
        remotePath = platform::SongHost::Resolve(link);
    } catch (const std::invalid_argument& error) {
        // A link that does not resolve fails at once: OnLoadError is raised before Load returns.
        Routine_OnError(error.what());
        return;
    }
    _stage = Stage::Downloading;
    _routine = Halcor::HRoutineRunner::HStartRoutine(FetchSong(
        remotePath, localPath,
        [this, localPath] {
            ++_counts.downloads;
            StartFileLoad(localPath);
        },
        [this](const std::string& message) { Routine_OnError(message); },
        [this](const platform::WebRequest& request) { Routine_OnProgress(request); }, _downloadSettings));
}

void SongTrackLoader::StartFileLoad(const std::filesystem::path& localPath, bool cached) {
    _stage = Stage::LoadingFile;
    _routine = Halcor::HRoutineRunner::HStartRoutine(LoadSong(
        localPath,
        [this](std::unique_ptr<platform::AudioClip> clip) {
            _clip = std::move(clip);
            _stage = Stage::Loaded;
            // Cleared before the event, so that a handler which calls Load again does not lose its
            // new handle.
            _routine = {};
            OnLoadComplete();
        },
        [this](const std::string& message) { Routine_OnError(message); }, cached));
}

void SongTrackLoader::Routine_OnProgress(const platform::WebRequest& request) {
    _bytesReceived = request.BytesReceived();
    _bytesTotal = request.BytesTotal();
    // What this transfer brought, less what an earlier, cut one had left.
    const std::uint64_t fetched = request.BytesReceived() - request.ResumedFrom();
    // With 1000 bytes received, resumed from 300, 700 were fetched; if 500 are counted already,
    // 200 are added.
    if (fetched > _bytesCounted) {
        _counts.bytes += fetched - _bytesCounted;
        _bytesCounted = fetched;
    }
}

void SongTrackLoader::Routine_OnError(const std::string& message) {
    _error = message;
    _stage = Stage::Failed;
    _routine = {};
    ++_counts.errors;
    OnLoadError();
}

void SongTrackLoader::Stop() {
    Halcor::HRoutineRunner::HStopRoutine(_routine);
    _routine = {};
    if (_stage != Stage::Loaded) _stage = Stage::Idle;
}

}  // namespace Lyrant
