// The two routines behind a stem: fetching it from the song host into the cache, and opening the cached
// file as a clip. A fetched file takes its place in the cache only once it is whole (the size the host
// announced) and its mp3 checks out; a cut transfer leaves its part for the next fetch to resume. A
// cached file that does not open as a clip is deleted, so that the next load fetches it again.
#pragma once

#include "audio/AudioClip.h"
#include "io/WebRequest.h"
#include "scene/Routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Lyrant {

using SongError = std::function<void(const std::string& message)>;

// Downloads `remotePath` to `localPath`; `onProgress` sees the request every frame while it runs and
// once when it ends. The request is released before `onComplete` or `onError` is called.
platform::Routine FetchSong(std::string remotePath, std::filesystem::path localPath, std::function<void()> onComplete,
                            SongError onError, std::function<void(const platform::WebRequest&)> onProgress = {},
                            platform::WebRequestSettings settings = {});

// Opens the file `localPath` as a clip, a frame after it starts. A cached file that does not decode is
// deleted; a file that is not the cache's (`cached` false: a player's own stem) is never touched.
platform::Routine LoadSong(std::filesystem::path localPath,
                           std::function<void(std::unique_ptr<platform::AudioClip>)> onComplete, SongError onError,
                           bool cached = true);

// The check a fetched stem passes before it takes its place: a whole, decodable mp3.
void CheckSongFile(const std::filesystem::path& file, const platform::WebRequest& request);

}  // namespace Lyrant
