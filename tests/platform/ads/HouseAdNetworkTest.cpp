/*
 * Drives the house ad network through its public calls and simulated frames, and checks the events
 * it raises and the card or banner it puts on the screen. HouseAdNetworkTest runs on the game's
 * own assets and writes events as lines of text into heard, so a test can compare whole sequences
 * in order. Events arrive on a later frame than the call that causes them, which is why calls are
 * followed by Frames or Seconds. HouseAdCatalogueTest writes its own catalogues into a temporary
 * folder, to see wrong ones refused and a card that cannot be built reported.
 */
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdOverlay.h"

#include "assets/AssetDatabase.h"
#include "assets/AssetError.h"
#include "assets/TypeRegistry.h"
#include "core/Log.h"
#include "io/NetworkReachability.h"
#include "scene/Runtime.h"
#include "scene/Time.h"
#include "support/TempAssets.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/RoundedImage.h"
#include "ui/Screen.h"
#include "ui/UiGroup.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::AdError;
using platform::HouseAdNetwork;
using Strings = std::vector<std::string>;

// The ad kinds a test can ask Init for. A kind left out does not load: with interstitial alone, no
// video becomes available.
const std::vector<std::string> kAllUnits = {"rewardedvideo", "interstitial", "offerwall", "banner"};

void RegisterUiTypes() {
    auto& registry = platform::TypeRegistry::Global();
    registry.Register<platform::RectTransform>();
    registry.Register<platform::Canvas>();
    registry.Register<platform::UiGroup>();
    registry.Register<platform::Image>();
    registry.Register<platform::RoundedImage>();
    registry.Register<platform::UiText>();
    registry.Register<platform::Button>();
    registry.Register<platform::HouseAdCatalog>();
}

// The network over the game's own catalogue and card templates, with every event written down.
class HouseAdNetworkTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    HouseAdNetworkTest() {
        RegisterUiTypes();
        platform::Screen::SetSize(540, 960);
        // Every subscription writes to one list, so the order between different kinds of event can
        // be checked, such as video ended before rewarded.
        auto& e = network.events;
        e.interstitialReady.Subscribe([this] { Write("interstitial ready"); });
        e.interstitialLoadFailed.Subscribe([this](const AdError& error) { Write("interstitial load failed", error); });
        e.interstitialShowSucceeded.Subscribe([this] { Write("interstitial show succeeded"); });
        e.interstitialShowFailed.Subscribe([this](const AdError& error) { Write("interstitial show failed", error); });
        e.interstitialClicked.Subscribe([this] { Write("interstitial clicked"); });
        e.interstitialOpened.Subscribe([this] { Write("interstitial opened"); });
        e.interstitialClosed.Subscribe([this] { Write("interstitial closed"); });
        e.rewardedOpened.Subscribe([this] { Write("video opened"); });
        e.rewardedClosed.Subscribe([this] { Write("video closed"); });
        e.rewardedAvailabilityChanged.Subscribe([this](bool available) {
            Write(available ? "video available" : "video unavailable");
        });
        e.rewardedStarted.Subscribe([this] { Write("video started"); });
        e.rewardedEnded.Subscribe([this] { Write("video ended"); });
        e.rewarded.Subscribe([this](const platform::AdPlacementInfo& placement) {
            Write("rewarded " + placement.placementName + " " + placement.rewardName + " " +
                  std::to_string(placement.rewardAmount));
        });
        e.rewardedShowFailed.Subscribe([this](const AdError& error) { Write("video show failed", error); });
        e.rewardedClicked.Subscribe([this](const platform::AdPlacementInfo&) { Write("video clicked"); });
        e.bannerLoaded.Subscribe([this] { Write("banner loaded"); });
        e.bannerLoadFailed.Subscribe([this](const AdError& error) { Write("banner load failed", error); });
        e.bannerClicked.Subscribe([this] { Write("banner clicked"); });
    }
    ~HouseAdNetworkTest() override {
        // Reachability and the time scale are static and outlive a test, so they are put back here
        // even when a test stops early.
        platform::Network::SetReachable(true);
        platform::Time::SetTimeScale(1.0f);
    }

    void Write(const std::string& what) { heard.push_back(what); }
    // A failure becomes one line with its code and description, for example: video show failed 509
    // No ads to show.
    void Write(const std::string& what, const AdError& error) {
        heard.push_back(what + " " + std::to_string(error.code) + " " + error.description);
    }
    // Time is simulated at 1/60 s a frame, with no real waiting. Seconds builds on this: one
    // second is 60 frames plus 2.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    // A little more than `seconds`: a load begins on the frame after it is due.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame)) + 2); }
    // Waits written with these values follow the shipped catalogue when a duration in it changes.
    const platform::HouseAdCatalog& Catalog() {
        return *platform::AssetDatabase::Of(runtime).Load<platform::HouseAdCatalog>("Ads/HouseAds");
    }
    void Start(const std::vector<std::string>& units = kAllUnits) {
        network.Init("house-test", units);
        Frames(1);
    }
    void StartWithVideo() {
        Start();
        Seconds(Catalog().LoadSeconds());
        ASSERT_TRUE(network.IsRewardedVideoAvailable());
        // The line about the loaded video is dropped, so a test that starts here sees just what
        // happens afterwards.
        heard.clear();
    }
    // Calls the button directly, past the raycast, so it works whatever lies on top. The test of
    // the drawing order injects pointer events instead.
    static void Click(platform::SceneObject& object) { object.GetComponent<platform::Button>()->OnPointerClick({}); }
    // Needs a card on the screen. The path is relative to the overlay's own transform, and the
    // part belongs to the card, so the reference must not be kept past its closing.
    platform::SceneObject& Part(const char* path) {
        auto* overlay = network.Overlay();
        EXPECT_NE(overlay, nullptr);
        return overlay->GetTransform().Find(path)->Owner();
    }

    HouseAdNetwork network;
    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
    Strings heard;
};

TEST_F(HouseAdNetworkTest, AVideoLoadsByItselfOnTheUnscaledClockWhileTheGameIsFrozen) {
    // A load counted in scaled time would never finish with a time scale of 0.
    platform::Time::SetTimeScale(0.0f);
    Start();
    // Rounding and the extra frames add at most 4 frames, about 0.07 s, so this wait still ends
    // before the load is due. The next 0.2 s carry it past.
    Seconds(Catalog().LoadSeconds() - 0.1);
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
    Seconds(0.2);
    EXPECT_TRUE(network.IsRewardedVideoAvailable());
    EXPECT_EQ(heard, Strings{"video available"});
}

TEST_F(HouseAdNetworkTest, AVideoWatchedToTheEndGrantsItsRewardThenClosesByItself) {
    StartWithVideo();
    network.ShowRewardedVideo("");
    EXPECT_TRUE(heard.empty());  // events come on a later frame, never inside the call
    Frames(1);
    // Showing a video uses it up, so it becomes unavailable as soon as it opens.
    EXPECT_EQ(heard, (Strings{"video opened", "video unavailable", "video started"}));
    ASSERT_NE(network.Overlay(), nullptr);
    // The countdown rounds up, so it starts at the full number of seconds and still says 1 with
    // half a second left.
    const int seconds = static_cast<int>(std::ceil(Catalog().VideoSeconds()));
    EXPECT_EQ(network.Overlay()->CountdownText()->Text(), "Reward in " + std::to_string(seconds));
    EXPECT_FALSE(network.Overlay()->TitleText()->Text().empty());
    Seconds(Catalog().VideoSeconds() - 0.5);
    EXPECT_EQ(heard.size(), 3u);  // no reward before the end
    EXPECT_EQ(network.Overlay()->CountdownText()->Text(), "Reward in 1");
    // About half a second was left, so 0.6 s pass the end. The reward follows the end of the video
    // at once, while the card is still open.
    Seconds(0.6);
    EXPECT_EQ(heard, (Strings{"video opened", "video unavailable", "video started", "video ended",
                              "rewarded DefaultRewardedVideo Revive 1"}));
    EXPECT_EQ(network.Overlay()->CountdownText()->Text(), "Reward earned");
    // The card stays for the end card's time after the reward and then closes with no click.
    Seconds(Catalog().EndCardSeconds());
    EXPECT_EQ(heard.back(), "video closed");
    EXPECT_EQ(network.Overlay(), nullptr);
    // The next video loads.
    Seconds(Catalog().LoadSeconds());
    EXPECT_TRUE(network.IsRewardedVideoAvailable());
    EXPECT_EQ(heard.back(), "video available");
}

TEST_F(HouseAdNetworkTest, WhileTheApplicationIsPausedTheCardAndTheLoadsStandStill) {
    StartWithVideo();
    // Leaves a load under way beside the running card, so that both clocks can be seen to stop.
    network.LoadInterstitial();
    network.ShowRewardedVideo("");
    Frames(1);
    heard.clear();
    const float left = network.Overlay()->Remaining();
    // Runtime and network are both told of the pause. Frames still run below, long enough for the
    // video and the load to finish if either went on counting time.
    runtime.SetApplicationPaused(true);
    network.OnApplicationPause(true);
    Seconds(Catalog().VideoSeconds() + Catalog().LoadSeconds());
    EXPECT_FLOAT_EQ(network.Overlay()->Remaining(), left);
    EXPECT_TRUE(heard.empty());
    runtime.SetApplicationPaused(false);
    network.OnApplicationPause(false);
    Seconds(Catalog().VideoSeconds());
    // The load needs less time than the video, so its line comes first. The wait covers the video
    // but not the end card, so no closed line follows.
    EXPECT_EQ(heard, (Strings{"interstitial ready", "video ended", "rewarded DefaultRewardedVideo Revive 1"}));
}

TEST_F(HouseAdNetworkTest, AVideoClosedBeforeTheEndGrantsNothing) {
    StartWithVideo();
    network.ShowRewardedVideo("UnlockSong");
    // One second is less than the video lasts, so the card is closed before the reward is earned.
    // A click on the card is reported but earns nothing either.
    Seconds(1.0);
    Click(Part("Card"));
    Click(Part("Close"));
    Frames(2);
    EXPECT_EQ(heard, (Strings{"video opened", "video unavailable", "video started", "video clicked", "video closed"}));
    EXPECT_EQ(network.Overlay(), nullptr);
}

TEST_F(HouseAdNetworkTest, TheCardIsDrawnAboveEveryOtherCanvasAndItsCloseButtonTakesThePress) {
    // A full-screen canvas high in the order, such as the scene transition's.
    auto& cover = runtime.CreateObject("Cover");
    cover.AddComponent<platform::Canvas>().SetSortOrder(1000);
    auto& panel = runtime.CreateObject("Panel", &cover.GetTransform());
    auto& rect = panel.AddComponent<platform::RectTransform>();
    // Anchors from 0 to 1 with no size delta stretch the panel over its whole parent, and the
    // image gives it something a raycast can hit.
    rect.SetAnchorMin(platform::vec2(0.0f));
    rect.SetAnchorMax(platform::vec2(1.0f));
    rect.SetSizeDelta(platform::vec2(0.0f));
    panel.AddComponent<platform::Image>();
    StartWithVideo();
    network.ShowRewardedVideo("");
    Frames(30);
    auto& ui = runtime.Extension<platform::UiSystem>();
    // The close button's rectangle is read next, so the layout is brought up to date first.
    ui.UpdateLayout();
    const auto& closeRect = Part("Close").GetComponent<platform::RectTransform>()->ScreenRectangle();
    EXPECT_EQ(ui.Raycast(closeRect.Center()), &Part("Close"));
    // Presses anywhere else land on the card's backdrop, never on the game below.
    EXPECT_TRUE(ui.Raycast(platform::vec2(5.0f, 5.0f))->GetTransform().IsChildOf(network.Overlay()->GetTransform()));
    // Down and up at the same place make a click. It goes through the raycast this time, so the
    // cover would catch it if it lay above the card.
    ui.InjectPointer(0, closeRect.Center(), platform::PointerAction::Down);
    ui.InjectPointer(0, closeRect.Center(), platform::PointerAction::Up);
    Frames(2);
    EXPECT_EQ(heard.back(), "video closed");
}

TEST_F(HouseAdNetworkTest, ShowsThatCannotHappenFailWithTheirCodes) {
    network.ShowRewardedVideo("");
    Frames(1);
    EXPECT_EQ(heard.back(), "video show failed 508 The ad network is not started");
    // The network is now started, but without the video unit, so the code changes from 508 to 509.
    // The interstitial is started yet was never asked to load, which gives 509 too.
    Start({"interstitial"});
    network.ShowRewardedVideo("");
    Frames(1);
    EXPECT_EQ(heard.back(), "video show failed 509 No ads to show");
    network.ShowInterstitial("");
    Frames(1);
    EXPECT_EQ(heard.back(), "interstitial show failed 509 No ads to show");
}

TEST_F(HouseAdNetworkTest, AShowWithoutANetworkOrOverAnotherAdFails) {
    StartWithVideo();
    network.LoadInterstitial();
    // With both ads loaded, the shows below fail because of the network or the other ad, not for
    // want of an ad.
    Seconds(Catalog().LoadSeconds());
    heard.clear();
    platform::Network::SetReachable(false);
    network.ShowRewardedVideo("");
    Frames(1);
    EXPECT_EQ(heard, Strings{"video show failed 520 No internet connection"});
    EXPECT_TRUE(network.IsRewardedVideoAvailable());  // not tracking the network: the video stays
    platform::Network::SetReachable(true);
    // Both shows are asked for before the next frame: the first takes the screen and the second is
    // refused, so the card is the interstitial.
    network.ShowInterstitial("");
    network.ShowRewardedVideo("");
    Frames(1);
    EXPECT_EQ(heard.back(), "video show failed 526 An ad is already showing");
    EXPECT_EQ(network.Overlay()->Kind(), platform::HouseAdKind::Interstitial);
}

TEST_F(HouseAdNetworkTest, TrackingTheNetworkTakesTheVideoAwayWhileItIsGoneAndLoadsAnotherWhenBack) {
    // With tracking on, losing the network withdraws a loaded video; without it, as in the test
    // above, the video stays.
    network.ShouldTrackNetworkState(true);
    StartWithVideo();
    platform::Network::SetReachable(false);
    Frames(1);
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
    // Twice the load time passes offline without a new video. Once the network is back, another
    // loads within its normal time, without being asked for.
    Seconds(Catalog().LoadSeconds() * 2);
    EXPECT_EQ(heard, Strings{"video unavailable"});
    platform::Network::SetReachable(true);
    Seconds(Catalog().LoadSeconds());
    EXPECT_EQ(heard, (Strings{"video unavailable", "video available"}));
}

TEST_F(HouseAdNetworkTest, AnInterstitialAskedForBeforeTheStartLoadsOnceStartedAndClosesAfterItsCountdown) {
    // Before Init nothing loads and no event comes, not even a failure. The request is kept and
    // served after the start.
    network.LoadInterstitial();
    Frames(5);
    EXPECT_TRUE(heard.empty());
    Start({"interstitial"});
    Seconds(Catalog().LoadSeconds());
    EXPECT_EQ(heard, Strings{"interstitial ready"});
    EXPECT_TRUE(network.IsInterstitialReady());
    network.ShowInterstitial("");
    Frames(1);
    EXPECT_EQ(heard, (Strings{"interstitial ready", "interstitial opened", "interstitial show succeeded"}));
    EXPECT_FALSE(network.IsInterstitialReady());
    Seconds(Catalog().InterstitialSeconds() + Catalog().EndCardSeconds());
    EXPECT_EQ(heard.back(), "interstitial closed");
    EXPECT_EQ(network.Overlay(), nullptr);
}

TEST_F(HouseAdNetworkTest, WithoutANetworkLoadsFail) {
    platform::Network::SetReachable(false);
    Start();
    network.LoadInterstitial();
    network.LoadBanner(platform::BannerSize::Smart, platform::BannerSlot::Bottom);
    Seconds(Catalog().LoadSeconds());
    // The two loads that were asked for report a failure, while the video, which loads on its own,
    // stays silent.
    EXPECT_EQ(heard, (Strings{"interstitial load failed 520 No internet connection",
                              "banner load failed 520 No internet connection"}));
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
}

TEST_F(HouseAdNetworkTest, TheBannerIsAStripAtTheEdgeItIsLoadedForAndReportsItsClicks) {
    Start();
    network.LoadBanner(platform::BannerSize::Smart, platform::BannerSlot::Bottom);
    Seconds(Catalog().LoadSeconds());
    EXPECT_EQ(heard.back(), "banner loaded");
    ASSERT_NE(network.BannerObject(), nullptr);
    auto& strip = network.BannerObject()->GetTransform().Find("Strip")->Owner();
    // A highest anchor of 0 holds the strip at the bottom edge, and a lowest anchor of 1, checked
    // below, at the top.
    EXPECT_EQ(strip.GetComponent<platform::RectTransform>()->AnchorMax().y, 0.0f);
    // A banner that is already loaded moves within a frame instead of waiting for another load,
    // and strip still refers to the same object.
    network.LoadBanner(platform::BannerSize::Smart, platform::BannerSlot::Top);
    Frames(1);
    EXPECT_EQ(strip.GetComponent<platform::RectTransform>()->AnchorMin().y, 1.0f);
    network.HideBanner();
    EXPECT_FALSE(network.BannerObject()->ActiveSelf());
    network.DisplayBanner();
    EXPECT_TRUE(network.BannerObject()->ActiveSelf());
    Click(strip);
    Frames(1);
    EXPECT_EQ(heard.back(), "banner clicked");
}

TEST_F(HouseAdNetworkTest, WithoutAnApplicationKeyTheNetworkStaysUnstarted) {
    platform::LogCapture log;
    network.Init("", kAllUnits);
    // Waits past the load time, so a load begun in spite of the refusal would have brought a video
    // by now.
    Seconds(Catalog().LoadSeconds() + 1.0);
    EXPECT_FALSE(network.Started());
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "without an application key"));
}

// Catalogues of the test's own.
class HouseAdCatalogueTest : public ::testing::Test {
protected:
    HouseAdCatalogueTest() {
        RegisterUiTypes();
        // The game's card templates, copied beside the test's catalogues.
        const std::filesystem::path shipped = RILLWAY_ASSETS_DIR;
        // A catalogue names its card templates by path inside the same asset folder, so they have
        // to be there for a complete catalogue to be accepted.
        std::filesystem::create_directories(assets.Root() / "Templates/Ads");
        for (const char* name : {"HouseAd.json", "HouseBanner.json"}) {
            std::filesystem::copy_file(shipped / "Templates/Ads" / name, assets.Root() / "Templates/Ads" / name);
        }
    }
    // The fields are the inside of a JSON object and must not end in a comma, since the closing
    // brace follows directly.
    void WriteCatalogue(const std::string& fields) {
        assets.Write("Ads/HouseAds", R"({"type": "platform.HouseAdCatalog", )" + fields + "}");
    }
    // The fields of a catalogue with nothing wrong in it. A case puts one bad value in front, such
    // as a videoSeconds of -1, so the error can be put down to that value. The overlay can be
    // swapped for a broken template.
    static std::string Complete(const std::string& overlay = "Templates/Ads/HouseAd") {
        return R"("overlay": {"asset": ")" + overlay + R"("}, "banner": {"asset": "Templates/Ads/HouseBanner"},
                  "placements": [{"name": "DefaultRewardedVideo", "rewardName": "Revive", "rewardAmount": 1}],
                  "creatives": [{"title": "Song"}])";
    }

    // Must stay declared before runtime, whose initializer asks for assets.Root(): members are
    // built in the order of their declaration.
    testing_support::TempAssets assets;
    HouseAdNetwork network;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(HouseAdCatalogueTest, AMissingOrWrongCatalogueFailsTheStartNamingTheFileAndField) {
    // No catalogue has been written yet, so this is the case of the missing file.
    EXPECT_THROW(network.Init("key", kAllUnits), platform::AssetError);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("videoSeconds": -1, )" + Complete(), "Ads/HouseAds.json: videoSeconds"},
        {R"("loadSeconds": 1e9, )" + Complete(), "Ads/HouseAds.json: loadSeconds"},
        {R"("overlay": {"asset": "Templates/Ads/HouseAd"}, "placements": [{"name": "P"}], "creatives": [{"title": "S"}])",
         "Ads/HouseAds.json: banner"},
        {R"("overlay": {"asset": "Templates/Ads/HouseAd"}, "banner": {"asset": "Templates/Ads/HouseBanner"},
            "placements": [], "creatives": [{"title": "S"}])",
         "Ads/HouseAds.json: placements"},
        {R"("overlay": {"asset": "Templates/Ads/HouseAd"}, "banner": {"asset": "Templates/Ads/HouseBanner"},
            "placements": [{"name": "P"}], "creatives": [{"artist": "nobody"}])",
         "Ads/HouseAds.json: creatives[0].title"},
    };
    for (const auto& [fields, message] : cases) {
        // A new runtime and network for each case keep a catalogue read earlier from being used
        // again.
        platform::Runtime fresh(platform::AssetDatabase::At(assets.Root()));
        HouseAdNetwork own;
        WriteCatalogue(fields);
        try {
            own.Init("key", kAllUnits);
            ADD_FAILURE() << fields << " was accepted";
        } catch (const platform::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST_F(HouseAdCatalogueTest, ACardThatCannotBeBuiltIsAShowFailureAndNothingStaysOnTheScreen) {
    // A card template without the parts the network fills in.
    assets.Write("Templates/Ads/Broken", R"({"root": {"name": "Broken", "components": [{"type": "platform.Canvas"}]}})");
    // A template without its parts does not stop the load, because the card is built when it is
    // shown. The 0.1 s load fits into the 20 frames below, a third of a second.
    WriteCatalogue(R"("loadSeconds": 0.1, )" + Complete("Templates/Ads/Broken"));
    std::vector<std::string> failures;
    network.events.rewardedShowFailed.Subscribe([&failures](const AdError& error) {
        failures.push_back(std::to_string(error.code) + " " + error.description);
    });
    network.Init("key", kAllUnits);
    for (int i = 0; i < 20; ++i) runtime.RunFrame(1.0 / 60.0);
    ASSERT_TRUE(network.IsRewardedVideoAvailable());
    platform::LogCapture log;
    network.ShowRewardedVideo("");
    runtime.RunFrame(1.0 / 60.0);
    ASSERT_EQ(failures.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix. The text after it must name the part that was not found, Card.
    EXPECT_EQ(failures[0].rfind("1035 The ad cannot be shown", 0), 0u) << failures[0];
    EXPECT_NE(failures[0].find("\"Card\""), std::string::npos) << failures[0];
    EXPECT_EQ(network.Overlay(), nullptr);
    // A half-built card must not be left in the scene, even when the network itself no longer
    // points to one.
    EXPECT_EQ(runtime.FindObjectOfType<platform::HouseAdOverlay>(), nullptr);
    // A show that fails does not use the video up, unlike one that opens.
    EXPECT_TRUE(network.IsRewardedVideoAvailable());
}

}  // namespace
