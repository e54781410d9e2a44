/*
 * Runs one loader per stem and joins their separate results into a single outcome for the song.
 * Load resets the shared static state, stops the earlier work and starts the stems; the loaders
 * then call back into the two handlers here. The completion handler waits until every clip exists
 * and may hold the result back, while the error handler stops the remaining stems at the first
 * failure. All loads share this one state, so a new Load replaces the one before it.
 */
#include "songs/SongLoader.h"

#include "songs/DataManager.h"
#include "songs/OwnSongs.h"

#include "core/Format.h"
#include "core/Log.h"
#include "framework/behaviours/HRoutineRunner.h"
#include "framework/util/ListExtensions.h"

#include <algorithm>

namespace Lyrant {

void SongLoader::EnsureLoaders() {
    // The loaders are made once and kept between loads, so the handlers are subscribed only once
    // to each. The handlers are not told which stem called, and so look through the loaders
    // themselves.
    if (_loaders) return;
    _loaders = std::make_unique<std::array<SongTrackLoader, Lyrant::SongConfig::StemCount>>();
    for (SongTrackLoader& loader : *_loaders) {
        loader.OnLoadComplete += Callback<>(&SongLoader_OnLoadComplete);
        loader.OnLoadError += Callback<>(&SongLoader_OnLoadError);
    }
}

void SongLoader::Load(int songIndex) {
    EnsureLoaders();
    // A completion still held from the previous load has to end first, or it would later report
    // this load as complete.
    Halcor::HRoutineRunner::HStopRoutine(_holdRoutine);
    _holdRoutine = {};
    _loaded = false;
    _failed = false;
    _lastError.clear();
    if (songIndex < 0) songIndex = DataManager::DataProgress().SongIndex();
    const std::vector<Lyrant::SongConfig>& configs = OwnSongs::MenuSongs();
    // With 12 songs in the menu, index 20 becomes 11, the last one.
    _songIndex = std::clamp(songIndex, 0, static_cast<int>(configs.size()) - 1);
    // The song is copied, so that the load does not depend on the menu's list staying in memory.
    _songConfig = configs[static_cast<std::size_t>(_songIndex)];
    // Every loader lets go of the last song before any starts on this one.
    for (SongTrackLoader& loader : *_loaders) loader.Stop();
    for (int j = 0; j < Lyrant::SongConfig::StemCount; ++j) {
        // A song of the player's own plays from its folder, as it stands.
        if (_songConfig->IsOwn()) {
            (*_loaders)[static_cast<std::size_t>(j)].LoadFile(_songConfig->Links()[static_cast<std::size_t>(j)]);
            // The error handler can run inside LoadFile and has then stopped all the loaders;
            // going on would start stems of a load that has already failed.
            if (_failed) return;
            continue;
        }
        (*_loaders)[static_cast<std::size_t>(j)].Load(_songConfig->Links()[static_cast<std::size_t>(j)],
                                                      platform::FormatComposite("{0}_{1}", _songConfig->Name(), j));
        // A stem that failed at once has ended the whole load.
        if (_failed) return;
    }
}

platform::AudioClip* SongLoader::GetTrack(int trackIndex) {
    if (!_loaders || trackIndex < 0 || trackIndex >= Lyrant::SongConfig::StemCount) return nullptr;
    return (*_loaders)[static_cast<std::size_t>(trackIndex)].Clip();
}

const Lyrant::SongConfig& SongLoader::SongConfig() {
    // The reference points into the menu's list, so it should not be kept across OwnSongs::Reset.
    return Halcor::ListExtensions::GetClamp(OwnSongs::MenuSongs(), DataManager::DataProgress().SongIndex());
}

bool SongLoader::Loading() {
    if (!_loaders) return false;
    return std::any_of(_loaders->begin(), _loaders->end(), [](const SongTrackLoader& loader) { return loader.Running(); });
}

SongLoader::Progress SongLoader::GetProgress() {
    Progress progress;
    if (!_loaders) return progress;
    float done = 0.0f;
    for (const SongTrackLoader& loader : *_loaders) {
        switch (loader.GetStage()) {
            case SongTrackLoader::Stage::Loaded:
            // A stem being read from its file counts as fully done, as only the download is
            // measured by bytes.
            case SongTrackLoader::Stage::LoadingFile: done += 1.0f; break;
            case SongTrackLoader::Stage::Downloading:
                ++progress.downloading;
                progress.bytesReceived += loader.BytesReceived();
                // A download of unknown size adds its received bytes but nothing to the fraction.
                // With one stem loaded and another at 3 of 4 MB, done is 1.75 and the fraction
                // 0.35; the cap keeps a stem from counting as more than one.
                if (auto total = loader.BytesTotal(); total && *total > 0) {
                    progress.bytesTotal += *total;
                    done += std::min(1.0f, static_cast<float>(static_cast<double>(loader.BytesReceived()) /
                                                              static_cast<double>(*total)));
                }
                break;
            default: break;
        }
    }
    progress.fraction = done / static_cast<float>(Lyrant::SongConfig::StemCount);
    return progress;
}

int SongLoader::StemsLoaded() {
    if (!_loaders) return 0;
    return static_cast<int>(std::count_if(_loaders->begin(), _loaders->end(),
                                          [](const SongTrackLoader& loader) { return loader.Clip() != nullptr; }));
}

void SongLoader::Stop() {
    // Without this, a completion being held would still raise its event after the stop.
    Halcor::HRoutineRunner::HStopRoutine(_holdRoutine);
    _holdRoutine = {};
    if (!_loaders) return;
    for (SongTrackLoader& loader : *_loaders) loader.Stop();
}

void SongLoader::Unload() {
    Stop();
    // Destroying the loaders also drops their subscriptions; the next Load makes and hooks new
    // ones through EnsureLoaders.
    _loaders.reset();
    _songConfig.reset();
    _songIndex = -1;
    _loaded = false;
    _failed = false;
    _lastError.clear();
}

const SongTrackLoader* SongLoader::Loader(int trackIndex) {
    if (!_loaders || trackIndex < 0 || trackIndex >= Lyrant::SongConfig::StemCount) return nullptr;
    return &(*_loaders)[static_cast<std::size_t>(trackIndex)];
}

void SongLoader::SongLoader_OnLoadComplete() {
    // This runs as each stem finishes, and with 4 of 5 clips there it only returns.
    if (StemsLoaded() < Lyrant::SongConfig::StemCount) return;
    // The hold is asked once at once, so a load that is not held completes within this call and
    // not a frame later.
    if (_completionHold && _completionHold()) {
        _holdRoutine = Halcor::HRoutineRunner::HStartRoutine(HoldCompletion());
        return;
    }
    Complete();
}

platform::Routine SongLoader::HoldCompletion() {
    co_await platform::Until([] { return !_completionHold || !_completionHold(); });
    // The handle is cleared before the event, so that a listener calling Load or Stop does not
    // stop the routine it is being called from.
    _holdRoutine = {};
    Complete();
}

void SongLoader::Complete() {
    // The flag is set before the event, so that listeners already see Loaded() as true.
    _loaded = true;
    platform::Log::Info("songs", "\"{}\" is loaded", _songConfig ? _songConfig->Name() : std::string());
    OnLoadSongComplete();
}

void SongLoader::SongLoader_OnLoadError() {
    // This is set first because Load tests it after starting each stem.
    _failed = true;
    for (const SongTrackLoader& loader : *_loaders) {
        if (loader.GetStage() == SongTrackLoader::Stage::Failed) {
            // The message is copied out before Stop acts on the loader that holds it.
            _lastError = loader.Error();
            break;
        }
    }
    Stop();
    platform::Log::Warning("songs", "\"{}\" could not be loaded: {}", _songConfig ? _songConfig->Name() : std::string(),
                           _lastError);
    // The event comes last, when the other stems are stopped and LastError can be read.
    OnLoadSongError();
}

}  // namespace Lyrant
