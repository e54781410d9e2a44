/*
 * Checks the rewarded video unit: showing at once, waiting for a video, timing out, failing, and
 * passing SDK events on to the game and to analytics. The unit learns of availability from an SDK
 * event, while the SDK also answers for itself through ads.rewardedAvailable, and several tests
 * set only one of the two to tell them apart. Waiting runs on game time, which the tests advance
 * with Frames and can freeze through the time scale.
 */
#include "support/ServicesFixture.h"

#include "services/ads/IVideoAds.h"
#include "services/ads/RewardedVideoAdUnit.h"

#include "core/Log.h"
#include "scene/Time.h"

namespace services_test {
namespace {

using namespace Velnora::Orbelkit;

// What a video event carries while no context is set; unlike the interstitial events, it also has
// a type.
const std::vector<std::string> kVideoParams = {"song_id=null", "song_name=null", "screen=null", "level=0", "type=null"};

class RewardedVideoAdUnitTest : public ServicesFixture {
protected:
    RewardedVideoAdUnitTest() {
        StartBootstrap();
        unit = dynamic_cast<RewardedVideoAdUnit*>(Bootstrap::GetService<IVideoAds>());
        unit->onVideoAdShowFailedEvent() += Action<const std::string&>::From(this, [this](const std::string& error) {
            failures.push_back(error);
        });
        // Only the analytics events are dropped. The SDK journal keeps its start-up calls, and the
        // network tracking test at the end needs one of them, so tests here count entries or look
        // at the last one instead of comparing the whole journal.
        Analytics().sent.clear();
    }
    // The time scale is global and would carry over into later tests. Resetting it in the
    // destructor also covers a test that a failed assertion ends early.
    ~RewardedVideoAdUnitTest() override { platform::Time::SetTimeScale(1.0f); }

    // Sets both sides, the SDK's own answer and the event that tells the unit. With the event
    // alone, a request fails instead of showing.
    void MakeAvailable() {
        ads.rewardedAvailable = true;
        ads.events.rewardedAvailabilityChanged.Raise(true);
    }

    RewardedVideoAdUnit* unit = nullptr;
    std::vector<std::string> failures;
};

TEST_F(RewardedVideoAdUnitTest, AVideoAlreadyAvailableIsShownWithinTheRequest) {
    MakeAvailable();
    unit->ShowRewardedVideo();
    // No frame has run since the request, so the show must have happened inside the call itself.
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 1);
    EXPECT_FALSE(unit->IsLoading());
    EXPECT_EQ(Analytics().sent, (std::vector<Sent>{{"videoads_show_ready", kVideoParams}}));
}

TEST_F(RewardedVideoAdUnitTest, WithoutAVideoTheRequestTimesOutAfterFiveSecondsOfGameTime) {
    unit->ShowRewardedVideo();
    EXPECT_TRUE(unit->IsLoading());
    unit->ShowRewardedVideo();  // ignored while the first waits
    // The two steps bracket the limit: 294 frames stay 0.1 s below five seconds, and 306 in all
    // end 0.1 s above. Testing at exactly 300 would hang on the rounding of the summed frame
    // times.
    Frames(294);                // 4.9 s
    EXPECT_TRUE(failures.empty());
    Frames(12);  // 5.1 s
    // A single entry despite two requests: the ignored one must not report a timeout of its own.
    EXPECT_EQ(failures, std::vector<std::string>{"Timeout"});
    EXPECT_FALSE(unit->IsLoading());
    EXPECT_EQ(Analytics().Names(), std::vector<std::string>{"videoads_show_notready"});
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 0);
}

TEST_F(RewardedVideoAdUnitTest, WithTheGameFrozenTheWaitOnlyEndsWhenAVideoArrives) {
    // At scale 0 game time stands still, so even three times the limit in real time must not end
    // the wait.
    platform::Time::SetTimeScale(0.0f);
    unit->ShowRewardedVideo();
    Frames(900);  // 15 s of real time
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(unit->IsLoading());
    MakeAvailable();
    Frames(1);
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 1);
    EXPECT_FALSE(unit->IsLoading());
}

TEST_F(RewardedVideoAdUnitTest, WithoutANetworkTheRequestFailsAtOnceAsNotReachable) {
    platform::Network::SetReachable(false);
    unit->ShowRewardedVideo();
    // The failure arrives without running a frame, unlike the timeout, and its text tells the two
    // apart.
    EXPECT_EQ(failures, std::vector<std::string>{"NotReachable"});
    EXPECT_EQ(Analytics().Names(), std::vector<std::string>{"videoads_show_notready"});
}

TEST_F(RewardedVideoAdUnitTest, AVideoGoneWhenTheWaitEndsFailsWithAnEmptyError) {
    ads.events.rewardedAvailabilityChanged.Raise(true);  // reported, but the SDK has none by now
    // The event makes the unit stop waiting, but the SDK's own answer is still no, so the request
    // ends in a failure and not in a show.
    unit->ShowRewardedVideo();
    EXPECT_EQ(failures, std::vector<std::string>{""});
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 0);
}

TEST_F(RewardedVideoAdUnitTest, EverySdkEventIsPassedOnAndSentToAnalytics) {
    std::vector<std::string> heard;
    unit->onVideoAdsOpenedEvent() += Action<>::From(this, [&heard] { heard.push_back("opened"); });
    unit->onVideoAdsClosedEvent() += Action<>::From(this, [&heard] { heard.push_back("closed"); });
    unit->onVideoAdRewardedEvent() += Action<const std::string&, const std::string&, int>::From(
        this, [&heard](const std::string& placement, const std::string& reward, int amount) {
            heard.push_back("rewarded " + placement + " " + reward + " " + std::to_string(amount));
        });
    platform::LogCapture log;
    ads.events.rewardedAvailabilityChanged.Raise(true);
    EXPECT_TRUE(unit->RewardedVideoAvailability());
    ads.events.rewardedOpened.Raise();
    ads.events.rewardedStarted.Raise();
    ads.events.rewardedEnded.Raise();
    ads.events.rewarded.Raise({"DefaultRewardedVideo", "Revive", 1});
    ads.events.rewardedClicked.Raise({"DefaultRewardedVideo", "Revive", 1});
    ads.events.rewardedClosed.Raise();
    ads.events.rewardedShowFailed.Raise({"No ads to show", 509});
    ads.events.rewardedAvailabilityChanged.Raise(false);
    EXPECT_FALSE(unit->RewardedVideoAvailability());
    // The order follows the raises: the reward comes before the closing, so a game can rely on
    // having it when the video closes.
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "rewarded DefaultRewardedVideo Revive 1", "closed"}));
    EXPECT_EQ(failures, std::vector<std::string>{"No ads to show"});
    // Nine raises give just four analytics events; sending one more for any of the others breaks
    // this list.
    EXPECT_EQ(Analytics().Names(), (std::vector<std::string>{"videoads_show", "videoads_finish", "videoads_click",
                                                             "videoads_show_failed"}));
    for (const auto& event : Analytics().sent) EXPECT_EQ(event.params, kVideoParams) << event.name;
    // The log writes the availability as True or False with a capital letter, and the match
    // depends on it.
    for (const char* line : {"RewardedVideoAdUnit: RewardedVideoAvailabilityChangedEvent: True",
                             "RewardedVideoAdUnit: RewardedVideoAdStartedEvent",
                             "RewardedVideoAdUnit: RewardedVideoAdRewardedEvent",
                             "RewardedVideoAdUnit: RewardedVideoAvailabilityChangedEvent: False"}) {
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, line)) << line;
    }
}

TEST_F(RewardedVideoAdUnitTest, AFailingGameHandlerIsLoggedAndTheOthersStillHearTheEvent) {
    std::vector<std::string> heard;
    // The failing handler is subscribed first on purpose: the second is reached only if each
    // handler's exception is caught on its own. One that escaped from Raise would fail the test.
    unit->onVideoAdsOpenedEvent() += Action<>::From(this, [] { throw std::runtime_error("handler broke"); });
    unit->onVideoAdsOpenedEvent() += Action<>::From(this, [&heard] { heard.push_back("second"); });
    unit->onVideoAdRewardedEvent() += Action<const std::string&, const std::string&, int>::From(
        this, [](const std::string&, const std::string&, int) { throw std::runtime_error("reward handler broke"); });
    platform::LogCapture log;
    ads.events.rewardedOpened.Raise();
    ads.events.rewarded.Raise({"DefaultRewardedVideo", "Revive", 1});
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Ads Analytics error: handler broke"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Ads Analytics error: reward handler broke"));
}

TEST_F(RewardedVideoAdUnitTest, APlacedShowNeitherWaitsNorCallsBack) {
    unit->ShowRewardedVideo(AdPlacement{"UnlockSong", "Song", 1});
    // A request with a placement reports at once that no video is ready, and the game gets no
    // failure callback, in contrast to the plain request.
    EXPECT_EQ(Analytics().Names(), std::vector<std::string>{"videoads_show_notready"});
    EXPECT_FALSE(unit->IsLoading());
    EXPECT_TRUE(failures.empty());
    // Only the SDK's own answer changes here and no event is raised, so a placed show must not
    // depend on the availability the unit was told of.
    ads.rewardedAvailable = true;
    unit->ShowRewardedVideo(AdPlacement{"UnlockSong", "Song", 1});
    EXPECT_EQ(ads.journal.back(), "ShowRewardedVideo UnlockSong");
}

TEST_F(RewardedVideoAdUnitTest, APlacementTheSdkDoesNotKnowIsNothing) {
    ads.placements["UnlockSong"] = {"UnlockSong", "Song", 2};
    auto known = unit->GetPlacement("UnlockSong");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->RewardName, "Song");
    EXPECT_EQ(known->RewardAmount, 2);
    // An unknown name has to give an empty result, not a placement with default values, so callers
    // must test it before use.
    EXPECT_FALSE(unit->GetPlacement("Nowhere"));
}

TEST_F(RewardedVideoAdUnitTest, TheUnitAsksTheSdkToTrackTheNetworkOnItsFirstFrame) {
    // The body triggers nothing itself; the entry was recorded while the fixture started the
    // services.
    EXPECT_EQ(ads.CountOf("ShouldTrackNetworkState true"), 1);
}

}  // namespace
}  // namespace services_test
