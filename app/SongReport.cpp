/*
 * Reports the loaded song, the menu and the layered music. ReportSong and ReportMenu read the
 * loader and the song lists when called. MusicReport has to exist before the game scenes load, as
 * it collects level changes while the run goes on and reads the stems only in Fill.
 */
#include "SongReport.h"

#include "game/flow/MusicManager.h"
#include "songs/OwnSongs.h"
#include "songs/SongLoader.h"
#include "songs/SongTrackLoader.h"

#include "audio/AudioClip.h"
#include "scene/Runtime.h"

void ReportSong(nlohmann::json& report) {
    nlohmann::json song;
    const Lyrant::SongConfig* config = Lyrant::SongLoader::LoadingSong();
    // Null keeps "no song loaded" apart from index 0, which is a valid entry.
    song["index"] = config ? nlohmann::json(Lyrant::SongLoader::LoadingIndex()) : nlohmann::json(nullptr);
    song["title"] = config ? nlohmann::json(config->Name()) : nlohmann::json(nullptr);
    song["stems"] = Lyrant::SongLoader::StemsLoaded();
    const platform::AudioClip* groove = Lyrant::SongLoader::GetTrack(0);
    song["seconds"] = groove ? nlohmann::json(groove->Length()) : nlohmann::json(nullptr);
    const Lyrant::SongTrackLoader::Counts& counts = Lyrant::SongTrackLoader::Stats();
    song["cacheHits"] = counts.cacheHits;
    song["downloads"] = counts.downloads;
    song["bytes"] = counts.bytes;
    report["song"] = std::move(song);
}

// Both arrays are present even when listing the songs throws; titles added before the exception
// stay.
void ReportMenu(nlohmann::json& report) {
    nlohmann::json menu = {{"songs", nlohmann::json::array()}, {"refused", nlohmann::json::array()}};
    try {
        for (const Lyrant::SongConfig& song : Lyrant::OwnSongs::MenuSongs()) menu["songs"].push_back(song.Name());
        for (const Lyrant::RefusedSong& song : Lyrant::OwnSongs::Refused()) menu["refused"].push_back({song.folder, song.reason});
    } catch (const std::exception&) {
        // A run that ended on broken content has no menu to tell of; its error is in the report.
    }
    report["menu"] = std::move(menu);
}

// The handlers hold this object and the runtime by address, so both must stay in place while
// scenes load and levels change.
MusicReport::MusicReport(platform::Runtime& runtime) {
    runtime.sceneLoaded.Subscribe([this, &runtime](platform::Scene&, platform::LoadSceneMode) {
        auto* music = runtime.FindObjectOfType<Rillway::MusicManager>();
        if (!music) return;
        music->OnTrackLevelChanged += Callback<int>::From(this, [this, &runtime](int level) {
            _levels.emplace_back(runtime.GetTime().realtimeSinceStartup, level);
        });
    });
}

void MusicReport::Fill(nlohmann::json& report) const {
    nlohmann::json music;
    music["levels"] = nlohmann::json::array();
    for (const auto& [second, level] : _levels) music["levels"].push_back({second, level});
    music["muted"] = nlohmann::json::array();
    music["positions"] = nlohmann::json::array();
    auto* manager = platform::Runtime::Current().FindObjectOfType<Rillway::MusicManager>();
    if (manager && manager->Playing()) {
        for (int i = 0; i < Rillway::MusicManager::StemCount; ++i) {
            const platform::AudioSource* source = manager->SoundTrack(i);
            // Without a source the mute flag comes from the manager and the position is 0, so
            // index i means the same stem in both arrays.
            music["muted"].push_back(source ? source->Mute() : manager->StemMuted(i));
            music["positions"].push_back(source ? source->TimeSamples() : 0);
        }
    }
    report["music"] = std::move(music);
}
