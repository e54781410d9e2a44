// The song's costs: loading the five cached stems of a demo song up to the first mixed sample (the
// cheap mp3 check, opening the clips, starting the stems, the first audio step), each step of it, and
// the table reader on a long table and on one very long line.
#include "songs/CSVReader.h"
#include "songs/DataManager.h"
#include "songs/SongLoader.h"

#include "Registration.h"
#include "assets/AssetDatabase.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/Mp3Probe.h"
#include "framework/audio/AudioHelper.h"
#include "io/DataFolder.h"
#include "scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSongs = RILLWAY_SONGS_DIR;

// A data folder holding the first demo song's five stems, as a player's cache holds them.
const fs::path& CacheFolder() {
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / "rillway-song-bench";
        fs::create_directories(made);
        for (int j = 0; j < 5; ++j) {
            const fs::path cached = made / ("Tidewater_" + std::to_string(j) + ".mp3");
            fs::copy_file(kSongs / "tidewater" / ("stem" + std::to_string(j) + ".mp3"), cached,
                          fs::copy_options::overwrite_existing);
        }
        return made;
    }();
    return folder;
}

bool SongsBuilt(benchmark::State& state) {
    if (fs::exists(kSongs / "tidewater" / "stem0.mp3")) return true;
    state.SkipWithError("the build made no demo songs");
    return false;
}

// From SongLoader::Load to the first audio step that mixes the five stems: the frame the file loads
// wait for runs no other work here, so the time is the loads' own.
void BM_FiveCachedStemsToFirstSample(benchmark::State& state) {
    if (!SongsBuilt(state)) return;
    RegisterTypes();
    platform::DataFolder::SetPath(CacheFolder());
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    runtime.Extension<platform::AudioSystem>().Open({.capture = CacheFolder() / "capture.wav"});
    for (auto _ : state) {
        Lyrant::SongLoader::Load(0);
        while (!Lyrant::SongLoader::Loaded()) runtime.RunFrame(1.0 / 60.0);
        platform::AudioSource* sources[5];
        for (int i = 0; i < 5; ++i) sources[i] = &Halcor::AudioHelper::PlayMusic(Lyrant::SongLoader::GetTrack(i));
        runtime.RunFrame(1.0 / 60.0);  // the audio step opens the streams and mixes their first samples
        state.PauseTiming();
        if (sources[0]->TimeSamples() <= 0) state.SkipWithError("the stems did not start");
        for (platform::AudioSource* source : sources) source->Stop();
        runtime.RunFrame(1.0 / 60.0);
        state.ResumeTiming();
    }
    Lyrant::SongLoader::Unload();
    runtime.Extension<platform::AudioSystem>().Close();
}
BENCHMARK(BM_FiveCachedStemsToFirstSample)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts: the check every cached stem passes, and opening it as a clip (its length measured).
void BM_CheckOneCachedStem(benchmark::State& state) {
    if (!SongsBuilt(state)) return;
    const fs::path stem = CacheFolder() / "Tidewater_0.mp3";
    for (auto _ : state) benchmark::DoNotOptimize(platform::Mp3Probe::Check(stem));
}
BENCHMARK(BM_CheckOneCachedStem)->Unit(benchmark::kMicrosecond);

void BM_OpenOneCachedStem(benchmark::State& state) {
    if (!SongsBuilt(state)) return;
    const fs::path stem = CacheFolder() / "Tidewater_0.mp3";
    for (auto _ : state) benchmark::DoNotOptimize(platform::AudioClip::FromFile(stem));
}
BENCHMARK(BM_OpenOneCachedStem)->Unit(benchmark::kMicrosecond);

// A table of `rows` lines of six columns, with quoted fields holding commas and doubled quotes.
std::string Table(int rows) {
    std::string text = "index,fullName,link0,link1,notes,weight\n";
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(i + 1) + ",SongNumber" + std::to_string(i) + "_SomeArtist,songs/" + std::to_string(i) +
                "/stem0.mp3,\"songs/" + std::to_string(i) + "/stem1.mp3\",\"a note, with \"\"quotes\"\", and commas\"," +
                std::to_string(i) + ".5\r\n";
    }
    return text;
}

void BM_CSVReaderLongTable(benchmark::State& state) {
    const std::string text = Table(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Lyrant::CSVReader::Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CSVReaderLongTable)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One line of a megabyte: the line that overflows the stack of a backtracking split.
void BM_CSVReaderOneLongLine(benchmark::State& state) {
    std::string line;
    while (line.size() < (1u << 20)) line += "\"quoted, field\",plain,";
    const std::string text = "a,b,c\n" + line + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(Lyrant::CSVReader::Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CSVReaderOneLongLine)->Unit(benchmark::kMillisecond);

}  // namespace
