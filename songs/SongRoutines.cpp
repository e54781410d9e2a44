#include "songs/SongRoutines.h"

#include "audio/AudioFormat.h"
#include "audio/Mp3Probe.h"
#include "core/Log.h"
#include "io/WebRequests.h"

#include <system_error>

namespace Lyrant {
namespace {

// When the routine is stopped with its request under way: the request's last progress is told (the
// bytes it brought count), and it ends at once, so that a new download of the same file can start in
// the same frame (a request merely dropped would linger until the next poll).
struct CancelWhenStopped {
    std::shared_ptr<platform::WebRequest>& request;
    const std::function<void(const platform::WebRequest&)>& onProgress;
    ~CancelWhenStopped() {
        if (!request) return;
        if (onProgress) onProgress(*request);
        if (!request->IsDone()) request->Cancel();
    }
};

}  // namespace

void CheckSongFile(const std::filesystem::path& file, const platform::WebRequest&) { platform::Mp3Probe::Check(file); }

platform::Routine FetchSong(std::string remotePath, std::filesystem::path localPath, std::function<void()> onComplete,
                            SongError onError, std::function<void(const platform::WebRequest&)> onProgress,
                            platform::WebRequestSettings settings) {
    std::shared_ptr<platform::WebRequest> request;
    const CancelWhenStopped cancel{request, onProgress};
    try {
        request = platform::WebRequests::Current().Download(remotePath, localPath, &CheckSongFile, settings);
    } catch (const std::exception& error) {
        onError("GET " + remotePath + ": " + error.what());
        co_return;
    }
    while (!request->IsDone()) {
        if (onProgress) onProgress(*request);
        co_await platform::NextFrame();
    }
    if (onProgress) onProgress(*request);
    const bool succeeded = request->Succeeded();
    const std::string message = request->ErrorMessage();
    request.reset();
    if (succeeded) {
        onComplete();
    } else {
        onError(message);
    }
}

platform::Routine LoadSong(std::filesystem::path localPath,
                           std::function<void(std::unique_ptr<platform::AudioClip>)> onComplete, SongError onError,
                           bool cached) {
    co_await platform::NextFrame();
    std::unique_ptr<platform::AudioClip> clip;
    std::string message;
    try {
        platform::Mp3Probe::Check(localPath);
        clip = platform::AudioClip::FromFile(localPath);
    } catch (const platform::AudioError& error) {
        // A stem that no longer decodes would fail every later load: it goes, to be fetched again.
        message = error.what();
        std::error_code ignored;
        if (cached && std::filesystem::remove(localPath, ignored)) {
            platform::Log::Warning("songs", "deleted the cached stem {}: {}", localPath.string(), message);
        }
    } catch (const std::exception& error) {
        message = localPath.string() + ": " + error.what();
    }
    if (clip) {
        onComplete(std::move(clip));
    } else {
        onError(message);
    }
}

}  // namespace Lyrant
