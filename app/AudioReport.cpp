/*
 * Gathers the mixer's name, the source counts, the volumes and the music positions into locals,
 * then moves them into the report, so that the section has the same keys whether or not a sound
 * was ever played.
 */
#include "AudioReport.h"

#include "framework/audio/AudioHelper.h"

#include "audio/AudioSystem.h"
#include "scene/Runtime.h"

void ReportAudio(nlohmann::json& report) {
    auto& runtime = platform::Runtime::Current();
    nlohmann::json audio;
    audio["backend"] = runtime.Extension<platform::AudioSystem>().Backend();
    std::size_t soundSources = 0;
    std::size_t musicSources = 0;
    // A default json value is null, which the volumes keep without a manager; the positions start
    // as an array instead, so that none is written as [].
    nlohmann::json soundVolume;
    nlohmann::json musicVolume;
    nlohmann::json positions = nlohmann::json::array();
    // The manager is made at the first sound; a run that played none has no sources to tell of.
    if (Halcor::AudioHelper::HasInstance()) {
        Halcor::AudioManager& manager = Halcor::AudioHelper::Instance();
        soundSources = manager.SoundPool().Pool().size();
        musicSources = manager.MusicPool().Pool().size();
        soundVolume = manager.SoundVolume();
        musicVolume = manager.MusicVolume();
        for (const auto& source : manager.MusicPool().Pool()) {
            // A source that is not playing counts in musicSources but gives no position, so this
            // list can be the shorter one.
            if (platform::AudioSource* live = source.Get(); live && live->IsPlaying()) positions.push_back(live->TimeSamples());
        }
    }
    audio["soundSources"] = soundSources;
    audio["musicSources"] = musicSources;
    audio["soundVolume"] = std::move(soundVolume);
    audio["musicVolume"] = std::move(musicVolume);
    audio["musicPositions"] = std::move(positions);
    report["audio"] = std::move(audio);
}
