// A song world of the test's own: a catalogue of small songs (five short tones each, a different pitch
// per stem) in a temporary resources folder, a song host folder holding their stems, and an empty data
// folder for the cache and the saved blocks, all set as the program's for the test's duration.
#pragma once

#include "songs/DataManager.h"
#include "songs/SongFactory.h"
#include "songs/SongLoader.h"

#include "assets/AssetDatabase.h"
#include "assets/TypeRegistry.h"
#include "io/DataFolder.h"
#include "io/SongHost.h"
#include "scene/Runtime.h"
#include "support/Mp3Fixture.h"
#include "support/TempAssets.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct TestSong {
    std::string title;
    std::string artist;
    std::string folder;            // on the host: "<folder>/stem<j>.mp3"
    std::string unlock = "Free";
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SongFixture : public ::testing::Test {
protected:
    // Stems of 0.4 s: quick to make, long enough for several mp3 frames.
    static constexpr std::size_t kStemFrames = 17640;

    SongFixture() {
        platform::TypeRegistry::Global().Register<Lyrant::SongFactory>();
        platform::DataFolder::SetPath(data.Root());
        Lyrant::DataManager::Clear();
        Lyrant::SongLoader::Unload();
        platform::SongHost::SetBaseAddress(platform::SongHost::FileAddress(host.Root()));
        WriteCatalogue({{"Sky High", "DJ Maker", "sky"}, {"Low Tide", "Reef", "tide"}, {"Night Ferry", "Owl", "ferry", "Ads"}});
        for (const char* folder : {"sky", "tide", "ferry"}) MakeStems(folder);
        Lyrant::SongLoader::OnLoadSongComplete += _countComplete;
        Lyrant::SongLoader::OnLoadSongError += _countError;
    }
    ~SongFixture() override {
        Lyrant::SongLoader::Unload();
        Lyrant::SongLoader::OnLoadSongComplete -= _countComplete;
        Lyrant::SongLoader::OnLoadSongError -= _countError;
        Lyrant::DataManager::Clear();
        platform::DataFolder::SetPath(_previousData);
    }

    void WriteCatalogue(const std::vector<TestSong>& songs) {
        std::string records;
        for (std::size_t i = 0; i < songs.size(); ++i) {
            std::string links;
            for (int j = 0; j < 5; ++j) links += fmt::format("{}\"{}/stem{}.mp3\"", j ? ", " : "", songs[i].folder, j);
            records += fmt::format(R"({}{{"index": {}, "name": "{}", "author": "{}", "links": [{}], "unlockType": "{}"}})",
                                   i ? ",\n" : "", i + 1, songs[i].title, songs[i].artist, links, songs[i].unlock);
        }
        assets.Write("SingletonAssets/Lyrant.SongFactory",
                     fmt::format(R"({{"type": "Lyrant.SongFactory", "songConfigs": [{}]}})", records));
    }

    // Five stems on the host; stem j is a tone of its own pitch.
    void MakeStems(const std::string& folder) {
        for (int j = 0; j < 5; ++j) {
            WriteMp3(host.Root() / folder / fmt::format("stem{}.mp3", j), Tone(kStemFrames, 220.0 * (j + 1), 0.3));
        }
    }
    std::filesystem::path HostStem(const std::string& folder, int j) const {
        return host.Root() / folder / fmt::format("stem{}.mp3", j);
    }
    std::filesystem::path Cached(const std::string& title, int j) const {
        return data.Root() / fmt::format("{}_{}.mp3", title, j);
    }
    // Copies a song's stems from the host into the cache, as an earlier run would have left them.
    void Cache(const std::string& folder, const std::string& title, int stems = 5) const {
        for (int j = 0; j < stems; ++j) std::filesystem::copy_file(HostStem(folder, j), Cached(title, j));
    }
    // Files of the data folder, by name, sorted.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Root())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void RunFrame() { runtime.RunFrame(1.0 / 60.0); }
    // Runs frames until `done` holds or `seconds` of real time pass; the frames run count.
    int RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            RunFrame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return frames;
    }
    // Runs frames until the current load ends, well or not.
    int RunLoad(double seconds = 20.0) {
        const int before = completions + errors;
        return RunUntil([this, before] { return completions + errors > before; }, seconds);
    }

    TempAssets assets;
    TempAssets host;
    TempAssets data;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    int completions = 0;
    int errors = 0;

private:
    std::filesystem::path _previousData = platform::DataFolder::Path();
    Callback<> _countComplete = Callback<>::From(this, [this] { ++completions; });
    Callback<> _countError = Callback<>::From(this, [this] { ++errors; });
};

}  // namespace testing_support
