// Saving and loading a saved block the size of the game's largest: a progress block with the best
// scores of sixty songs. A save writes a temporary file, flushes it to the disk and renames it. And
// the game's own save, of its three blocks, which runs each time the window loses focus.
#include "game/flow/DataManager.h"

#include "framework/persistence/DataHelper.h"
#include "framework/persistence/HData.h"

#include "io/DataFolder.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

struct SongRecord {
    std::int32_t star = 0;
    std::int32_t highscore = 0;
    bool unlocked = false;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_star", star), platform::Field("_highscore", highscore),
                platform::Field("_unlocked", unlocked));
    }
};

class Progress : public Halcor::HDataBlock {
    RW_TYPE_NAME("Bench.Progress");

public:
    void Init() override {
        if (!_songDatas) _songDatas.emplace();
    }
    void Fill() {
        Init();
        for (int i = 0; i < 60; ++i) (*_songDatas)[i] = SongRecord{i % 4, 1000 * i, i % 2 == 0};
    }
    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_songIndex", _songIndex), platform::Field("_songDatas", _songDatas));
    }

private:
    std::int32_t _songIndex = 3;
    std::optional<std::map<std::int32_t, SongRecord>> _songDatas;
};

std::filesystem::path Folder() {
    auto folder = std::filesystem::temp_directory_path() / "rillway-persistence-bench";
    std::filesystem::create_directories(folder);
    platform::DataFolder::SetPath(folder);
    return folder;
}

void BM_SaveBlock(benchmark::State& state) {
    Folder();
    Progress block;
    block.Fill();
    for (auto _ : state) Halcor::DataHelper::Save(block, "Progress");
}
BENCHMARK(BM_SaveBlock)->Unit(benchmark::kMicrosecond);

void BM_LoadBlock(benchmark::State& state) {
    Folder();
    Progress block;
    block.Fill();
    Halcor::DataHelper::Save(block, "Progress");
    for (auto _ : state) {
        auto loaded = Halcor::DataHelper::Load<Progress>("Progress");
        benchmark::DoNotOptimize(loaded.get());
    }
}
BENCHMARK(BM_LoadBlock)->Unit(benchmark::kMicrosecond);

void BM_SaveTheGameBlocks(benchmark::State& state) {
    Folder();
    Rillway::DataManager::Clear();
    Rillway::DataManager::DataSettings().MusicEnabled().SetData(false);
    for (auto _ : state) Rillway::DataManager::Save();
    Rillway::DataManager::Clear();
}
BENCHMARK(BM_SaveTheGameBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
