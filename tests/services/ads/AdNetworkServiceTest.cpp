/*
 * Runs the ad network service and the banner unit against a recorded SDK. The tests start the
 * services, in some cases after changing the configuration asset, and then compare the calls in
 * the ads journal, the analytics events and the log. Asset changes have to come before
 * StartBootstrap, since that is when the configuration takes effect. SDK callbacks are raised by
 * hand through ads.events.
 */
#include "support/ServicesFixture.h"

#include "services/ads/AdNetworkService.h"
#include "services/ads/BannerAdUnit.h"
#include "services/ads/IBannerAds.h"

#include "core/Log.h"

namespace services_test {
namespace {

using namespace Velnora::Orbelkit;

class AdNetworkServiceTest : public ServicesFixture {};

TEST_F(AdNetworkServiceTest, StartUpGivesConsentAndStartsTheSdkWithTheAssetsKeyForEveryAdKind) {
    StartBootstrap();
    std::vector<std::string> startup;
    // The network tracking request is left out because the rewarded video tests cover it; what
    // remains is the start-up sequence.
    for (const auto& entry : ads.journal) {
        if (!entry.starts_with("ShouldTrack")) startup.push_back(entry);
    }
    // The whole list is compared, so the order counts too: consent and adapter debugging must
    // reach the SDK before Init.
    EXPECT_EQ(startup, (std::vector<std::string>{"SetConsent true", "SetAdaptersDebug true",
                                                 "Init test-app-key rewardedvideo interstitial offerwall banner",
                                                 "ValidateIntegration"}));
    EXPECT_EQ(Bootstrap::GetService<AdNetworkService>()->GetStatus(), ServiceStatus::Available);
}

TEST_F(AdNetworkServiceTest, TheAssetsSwitchesLeaveOutAdapterDebuggingAndTheIntegrationCheck) {
    assets.Write("admesh", R"({"type": "Velnora.Orbelkit.AdNetworkConfiguration", "appKeyAndroid": "k",
                               "consent": false, "validIntegration": false, "debugAdapters": false})");
    StartBootstrap();
    // Consent is expected as true although the asset says false; the other two switches each
    // suppress their call.
    EXPECT_EQ(ads.CountOf("SetConsent true"), 1);
    EXPECT_EQ(ads.CountOf("SetAdaptersDebug"), 0);
    EXPECT_EQ(ads.CountOf("ValidateIntegration"), 0);
    // The space after the key makes sure that k is the whole key and not just the start of a
    // longer one.
    EXPECT_EQ(ads.CountOf("Init k "), 1);
}

TEST_F(AdNetworkServiceTest, WithoutItsAssetTheSdkStaysUnstartedAndTheServiceUnavailable) {
    Remove("admesh");
    // The capture has to exist before start-up, because that is when both errors are logged.
    platform::LogCapture log;
    StartBootstrap();
    EXPECT_EQ(ads.CountOf("Init"), 0);
    EXPECT_EQ(Bootstrap::GetService<AdNetworkService>()->GetStatus(), ServiceStatus::Unvailable);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Could not found admesh asset"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Missing configuration, Admesh initliazing is failed."));
}

TEST_F(AdNetworkServiceTest, PauseAndResumeReachTheSdk) {
    StartBootstrap();
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(ads.CountOf("OnApplicationPause true"), 1);
    EXPECT_EQ(ads.CountOf("OnApplicationPause false"), 1);
}

TEST_F(AdNetworkServiceTest, TheBannerLoadsWhereItIsAskedForAndReportsItsClicks) {
    StartBootstrap();
    auto* banner = Bootstrap::GetService<IBannerAds>();
    // Drops the events sent during start-up, so that the exact list below holds only what the
    // banner causes.
    Analytics().sent.clear();
    platform::LogCapture log;
    banner->LoadBanner(BannerPosition::TOP);
    EXPECT_TRUE(banner->IsLoading());
    EXPECT_EQ(ads.journal.back(), "LoadBanner Top");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "LoadBanner TOP"));
    ads.events.bannerLoaded.Raise();
    EXPECT_FALSE(banner->IsLoading());
    // With no position given, the banner goes to the bottom.
    banner->LoadBanner();
    EXPECT_EQ(ads.journal.back(), "LoadBanner Bottom");
    // A failed load ends the loading state just as a successful one does.
    ads.events.bannerLoadFailed.Raise({"No internet connection", 520});
    EXPECT_FALSE(banner->IsLoading());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "BannerAdLoadFailedEvent No internet connection"));
    ads.events.bannerClicked.Raise();
    banner->HideBanner();
    banner->ShowBanner();
    // Both shows come before the click, and nothing follows it, so HideBanner and ShowBanner reach
    // the SDK without sending an analytics event.
    EXPECT_EQ(Analytics().sent, (std::vector<Sent>{{"bannerads_show", {}}, {"bannerads_show", {}}, {"bannerads_click", {}}}));
    EXPECT_EQ(ads.CountOf("HideBanner"), 1);
    EXPECT_EQ(ads.CountOf("DisplayBanner"), 1);
}

}  // namespace
}  // namespace services_test
