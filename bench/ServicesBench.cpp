// The services' costs that recur: a frame with the house ad's card on the screen (its animation and
// the UI's layout of it), and one attribution event kept as a line in the data folder.
#include "Registration.h"

#include "ads/HouseAdNetwork.h"
#include "attribution/LocalAttribution.h"
#include "assets/AssetDatabase.h"
#include "scene/Runtime.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

void BM_HouseAdCardFrame(benchmark::State& state) {
    RegisterTypes();
    platform::Screen::SetSize(540, 960);
    platform::HouseAdNetwork network;
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    auto& ui = runtime.Extension<platform::UiSystem>();
    constexpr double frame = 1.0 / 60.0;
    network.Init("bench", {"rewardedvideo"});
    auto show = [&] {
        while (!network.IsRewardedVideoAvailable()) runtime.RunFrame(frame);
        network.ShowRewardedVideo("");
        runtime.RunFrame(frame);
    };
    show();
    for (auto _ : state) {
        runtime.RunFrame(frame);
        ui.UpdateLayout();
        if (!network.Overlay()) {
            state.PauseTiming();
            show();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HouseAdCardFrame)->Unit(benchmark::kMicrosecond);

void BM_AttributionEventLine(benchmark::State& state) {
    std::random_device device;
    const auto folder = std::filesystem::temp_directory_path() / ("rillway-bench-" + std::to_string(device()));
    {
        platform::LocalAttribution sdk({folder, ""});
        sdk.InitSdk("bench-key", "id.bench", nullptr);
        sdk.StartSdk();
        const platform::AttributionValues values = {{"song_name", "Tidal Rush"}, {"level", "0"}};
        for (auto _ : state) sdk.SendEvent("videoads_show", values);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AttributionEventLine)->Unit(benchmark::kMicrosecond);

}  // namespace
