// The services as the game ships them: the first scene's bootstrap, the switch list, the configuration
// assets and the house-ad catalogue, read through the types the game registers, and a rewarded video
// asked for through the ad gateway and watched on the house-ad network.
#include "Registration.h"

#include "services/ads/AdNetworkService.h"
#include "services/ads/IVideoAds.h"
#include "services/attribution/AttributionConfiguration.h"
#include "services/attribution/AttributionService.h"
#include "framework/transitions/SceneTransitionManager.h"
#include "services/core/Bootstrap.h"
#include "services/core/ServiceConfigurations.h"
#include "services/core/ServiceRegistry.h"
#include "songs/AdsManager.h"

#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdOverlay.h"
#include "ads/ScriptedAdMediation.h"
#include "assets/AssetDatabase.h"
#include "attribution/LocalAttribution.h"
#include "attribution/RecordingAttribution.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using namespace Velnora::Orbelkit;

void Seconds(platform::Runtime& runtime, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
}

// No scene is booted here: types are registered first, then each asset is loaded by its resource
// name as its registered type. The ASSERT checks stop the test before a missing asset is
// dereferenced.
TEST(ServicesContentTest, TheShippedSwitchListAndConfigurationsAreValid) {
    RegisterTypes();
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    auto& assets = platform::AssetDatabase::Of(runtime);
    auto text = assets.ReadText(ServiceConfigurations::kResource, ".json");
    ASSERT_TRUE(text);
    ServiceConfigurations list = ServiceConfigurations::Parse(*text, "ServiceConfigurations.json");
    EXPECT_TRUE(list.IsEnable("VelnoraAdmesh"));
    EXPECT_TRUE(list.IsEnable("VelnoraVantraces"));
    auto* admesh = assets.Load<AdNetworkConfiguration>("admesh");
    ASSERT_NE(admesh, nullptr);
    EXPECT_FALSE(admesh->GetKey().empty());
    auto* vantrace = assets.Load<AttributionConfiguration>("vantrace");
    ASSERT_NE(vantrace, nullptr);
    EXPECT_NO_THROW(vantrace->Validate("vantrace.json"));
    EXPECT_FALSE(vantrace->devKey.empty());
    auto* catalogue = assets.Load<platform::HouseAdCatalog>("Ads/HouseAds");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_NO_THROW(catalogue->Validate("Ads/HouseAds.json"));
}

TEST(ServicesContentTest, TheFirstSceneHoldsTheBootstrapWhoseServicesAreUpOnTheFirstFrame) {
    RegisterTypes();
    // Declared before the runtime, so they are destroyed after it, and services shutting down with
    // the runtime still find their SDKs.
    platform::ScriptedAdMediation ads;
    platform::ScopedAdMediation adsInstalled(ads);
    platform::RecordingAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled(attribution);
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    InstallStartupHooks(runtime);
    runtime.Boot(0);
    ASSERT_NE(Bootstrap::Instance(), nullptr);
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Bootstrap::GetService<AdNetworkService>()->GetStatus(), ServiceStatus::Available);
    // The whole recorded call is matched, so a change in the key or in the order of the ad formats
    // fails here.
    EXPECT_EQ(ads.CountOf("Init house-rillway rewardedvideo interstitial offerwall banner"), 1);
    // The template's start-up object hooked the gateway, which asked for an interstitial.
    EXPECT_EQ(ads.CountOf("LoadInterstitial"), 1);
    auto* attributionService = Bootstrap::GetService<AttributionService>();
    ASSERT_NE(attributionService, nullptr);
    // The service was fetched by its base type; the registry's class name shows which
    // implementation was chosen.
    EXPECT_EQ(ServiceRegistry::Loaded().ClassOf(*attributionService)->name, "AttributionLinuxService");
    EXPECT_EQ(attributionService->GetStatus(), ServiceStatus::Available);
    // Initialisation must be the first call to reach the SDK, ahead of any event.
    EXPECT_EQ(attribution.calls.front(), "InitSdk id.rillway.game");
    // The services outlive the first scene (the menu), as a picked song leads on to the game.
    Halcor::SceneTransitionManager::LoadScene(1);
    // 180 frames, enough for the transition to end in scene 1.
    Seconds(runtime, 3.0);
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 1);
    EXPECT_NE(Bootstrap::GetService<IVideoAds>(), nullptr);
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}

TEST(ServicesContentTest, ARewardedVideoAskedForInTheGameIsWatchedOnTheHouseNetworkAndAttributed) {
    RegisterTypes();
    platform::Screen::SetSize(540, 960);
    testing_support::TempAssets data;
    platform::HouseAdNetwork network;
    platform::ScopedAdMediation adsInstalled(network);
    // Its output goes to the temporary folder, so the events read back below are from this run
    // alone.
    platform::LocalAttribution attribution({data.Root(), ""});
    platform::ScopedAttributionSdk attributionInstalled(attribution);
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    InstallStartupHooks(runtime);
    runtime.Boot(0);
    Seconds(runtime, 3.0);  // past the video's load time
    // Empty until the callback runs, which keeps "no answer yet" apart from an answer of false.
    std::optional<bool> answer;
    Lyrant::AdsManager::ShowVideo(Callback<bool>::From(&answer, [&answer](bool watched) { answer = watched; }));
    Seconds(runtime, 0.2);
    ASSERT_NE(network.Overlay(), nullptr);
    // Tests that the optional is empty: after 12 frames the overlay is up, and even an answer of
    // false would fail.
    EXPECT_FALSE(answer);
    Seconds(runtime, 10.0);
    // An optional still empty is unequal to true, so a callback that never came fails as well as a
    // refused reward.
    EXPECT_EQ(answer, true);
    EXPECT_EQ(network.Overlay(), nullptr);
    std::vector<std::string> events;
    std::ifstream in(attribution.File());
    // The file holds one JSON object per line; only the event names are kept, in the order
    // written.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line)["event"]);
    // Compared as a whole, so a missing, extra, repeated or reordered event fails.
    EXPECT_EQ(events, (std::vector<std::string>{"af_open_session", "fullads_request_success", "videoads_show_ready",
                                                "videoads_show", "videoads_finish"}));
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}

}  // namespace
