// Makes the five stems of the selected song available as clips, one SongTrackLoader per stem side by
// side: each stem comes from its cache file, or is fetched once from the song host into the cache.
// One OnLoadSongComplete is raised when all five clips exist, or one OnLoadSongError at the first
// stem that fails (the others are stopped; the player retries, and stems already cached are then
// taken from the cache). A new Load restarts all five. The songs are the menu's: the catalogue's, then
// the player's own, whose stems are loaded from their folder as they stand.
#pragma once

#include "songs/SongConfig.h"
#include "songs/SongTrackLoader.h"

#include "framework/events/Callback.h"
#include "scene/Routine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class AudioClip;
}

namespace Lyrant {

class SongLoader {
public:
    // How far the current load has come: the share of the five stems done (a stem being fetched
    // counts by its bytes), and the bytes of the stems being fetched.
    struct Progress {
        float fraction = 0.0f;
        int downloading = 0;
        std::uint64_t bytesReceived = 0;
        std::uint64_t bytesTotal = 0;  // of the downloads whose size is known
    };

    static inline Callback<> OnLoadSongComplete;
    static inline Callback<> OnLoadSongError;

    // Loads the stems of the menu's song `songIndex` (0-based, clamped into the menu's songs); a
    // negative index means the saved selection.
    static void Load(int songIndex = -1);
    // The clip of stem `trackIndex` (0 to 4), or null.
    static platform::AudioClip* GetTrack(int trackIndex);
    static bool Loaded() { return _loaded; }
    // The menu's song at the saved selection, looked up anew on every read.
    static const Lyrant::SongConfig& SongConfig();

    // The song of the last Load, if any, and its 0-based place in the catalogue.
    static const Lyrant::SongConfig* LoadingSong() { return _songConfig ? &*_songConfig : nullptr; }
    static int LoadingIndex() { return _songIndex; }
    // True from a Load until its completion or its error.
    static bool Loading();
    static Progress GetProgress();
    // The error of the last failed load; empty after a success.
    static const std::string& LastError() { return _lastError; }
    // Stems loaded by the last load.
    static int StemsLoaded();
    // Ends every stem's work without an event (a new Load starts them again).
    static void Stop();
    // Stops, and lets go of the song and its clips: nothing is loaded afterwards.
    static void Unload();
    static const SongTrackLoader* Loader(int trackIndex);
    // Keeps a load whose five stems are ready from completing while `hold` answers true, asked once a
    // frame: a replay keeps each load to the frame it completed at in the recording. Empty (the
    // default): a load completes as its last stem is ready.
    static void SetCompletionHold(std::function<bool()> hold) { _completionHold = std::move(hold); }

private:
    static void EnsureLoaders();
    static void SongLoader_OnLoadComplete();
    static void SongLoader_OnLoadError();
    static void Complete();
    static platform::Routine HoldCompletion();

    static inline std::unique_ptr<std::array<SongTrackLoader, Lyrant::SongConfig::StemCount>> _loaders;
    static inline std::optional<Lyrant::SongConfig> _songConfig;
    static inline int _songIndex = -1;
    static inline bool _loaded = false;
    static inline bool _failed = false;
    static inline std::string _lastError;
    static inline std::function<bool()> _completionHold;
    static inline platform::RoutineHandle _holdRoutine;
};

}  // namespace Lyrant
