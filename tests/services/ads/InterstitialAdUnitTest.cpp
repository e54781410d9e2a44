/*
 * Checks how the interstitial unit turns a show request into SDK calls, game callbacks and
 * analytics events. The fixture starts the services, subscribes to the unit's events and writes
 * what it hears into one list, so tests can compare both content and order. Time moves only
 * through Frames, and the SDK side is played by setting ads.interstitialReady or raising
 * ads.events.
 */
#include "support/ServicesFixture.h"

#include "services/ads/IInterstitialAds.h"
#include "services/ads/InterstitialAdUnit.h"

#include "core/Log.h"

namespace services_test {
namespace {

using namespace Velnora::Orbelkit;

// What an event carries while no context has been set: null for the strings and 0 for the integer
// level.
const std::vector<std::string> kFullParams = {"song_id=null", "song_name=null", "screen=null", "level=0"};

class InterstitialAdUnitTest : public ServicesFixture {
protected:
    InterstitialAdUnitTest() {
        StartBootstrap();
        // The service is looked up by its interface, and the cast reaches the concrete unit that
        // the tests drive.
        unit = dynamic_cast<InterstitialAdUnit*>(Bootstrap::GetService<IInterstitialAds>());
        unit->onInterstitialAdLoadFailedEvent() += Action<const std::string&>::From(
            this, [this](const std::string& error) { heard.push_back("load failed " + error); });
        unit->onInterstitialAdShowFailedEvent() += Action<const std::string&>::From(
            this, [this](const std::string& error) { heard.push_back("show failed " + error); });
        // Noting how many analytics events were already sent shows whether the unit calls its
        // handlers before or after sending its own event.
        unit->onInterstitialAdReadyEvent() += Action<>::From(this, [this] {
            heard.push_back("ready after " + std::to_string(Analytics().sent.size()) + " events");
        });
        unit->onInterstitialAdShowSucceededEvent() += Action<>::From(this, [this] { heard.push_back("shown"); });
        unit->onInterstitialAdClosedEvent() += Action<>::From(this, [this] {
            heard.push_back("closed after " + std::to_string(Analytics().sent.size()) + " events");
        });
        // Cleared last, so that neither start-up calls nor start-up events show up in the exact
        // lists the tests compare.
        Analytics().sent.clear();
        ads.journal.clear();
    }

    InterstitialAdUnit* unit = nullptr;
    std::vector<std::string> heard;
};

TEST_F(InterstitialAdUnitTest, ARequestLoadsAndShowsAsSoonAsOneIsReady) {
    unit->ShowInterstitial();
    unit->ShowInterstitial();  // ignored while the first waits
    EXPECT_TRUE(unit->IsLoading());
    EXPECT_EQ(ads.journal, std::vector<std::string>{"LoadInterstitial"});
    Frames(30);
    // Setting the flag is enough, with no ready event raised: the waiting request checks it on
    // each frame and shows on the next one.
    ads.interstitialReady = true;
    Frames(1);
    EXPECT_FALSE(unit->IsLoading());
    // The space at the end belongs to the entry: a show without a placement is recorded with
    // nothing after it.
    EXPECT_EQ(ads.journal, (std::vector<std::string>{"LoadInterstitial", "ShowInterstitial "}));
    EXPECT_EQ(Analytics().sent, (std::vector<Sent>{{"fullads_request", kFullParams}}));
}

TEST_F(InterstitialAdUnitTest, APlacedRequestShowsForItsPlacementAndIsNotHeldBackByAWaitingOne) {
    unit->ShowInterstitial();
    unit->ShowInterstitial("LevelEnd");
    ads.interstitialReady = true;
    Frames(1);
    EXPECT_EQ(ads.CountOf("ShowInterstitial LevelEnd"), 1);
    // This text matches both entries, the one for LevelEnd and the plain one, hence 2.
    EXPECT_EQ(ads.CountOf("ShowInterstitial "), 2);
}

TEST_F(InterstitialAdUnitTest, NothingReadyInFiveSecondsIsATimeoutAndNoNetworkEndsSilently) {
    unit->ShowInterstitial();
    // At 60 frames a second this is 5.1 s, just past the limit of five.
    Frames(306);
    EXPECT_EQ(heard, std::vector<std::string>{"load failed Timeout"});
    EXPECT_EQ(Analytics().Names(), (std::vector<std::string>{"fullads_request", "fullads_request_failed"}));
    EXPECT_FALSE(unit->IsLoading());

    heard.clear();
    Analytics().sent.clear();
    // Without a network the request is still sent to analytics, but then the wait ends with
    // neither a failure event nor a callback.
    platform::Network::SetReachable(false);
    unit->ShowInterstitial();
    Frames(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Analytics().Names(), std::vector<std::string>{"fullads_request"});
    EXPECT_FALSE(unit->IsLoading());
}

TEST_F(InterstitialAdUnitTest, AShowFailureIsNotReadyForCode509AndFailedForAnyOther) {
    // 520 and 0 stand for the codes other than 509, the one code that counts as not ready.
    const std::vector<std::pair<int, std::string>> cases = {
        {509, "fullads_show_notready"}, {520, "fullads_show_failed"}, {0, "fullads_show_failed"}};
    for (const auto& [code, expected] : cases) {
        Analytics().sent.clear();
        heard.clear();
        // No request comes first, so the unit must handle a show failure even when nothing is
        // pending.
        ads.events.interstitialShowFailed.Raise({"because", code});
        EXPECT_EQ(Analytics().sent, (std::vector<Sent>{{expected, kFullParams}})) << code;
        EXPECT_EQ(heard, std::vector<std::string>{"show failed because"});
    }
}

TEST_F(InterstitialAdUnitTest, EverySdkEventIsPassedOnAndSentInTheOrderOfItsRow) {
    platform::LogCapture log;
    ads.events.interstitialReady.Raise();
    ads.events.interstitialLoadFailed.Raise({"No fill", 509});
    ads.events.interstitialOpened.Raise();
    ads.events.interstitialShowSucceeded.Raise();
    ads.events.interstitialClicked.Raise();
    ads.events.interstitialClosed.Raise();
    // The ready handler runs before its event is sent; the closed handler after.
    EXPECT_EQ(heard, (std::vector<std::string>{"ready after 0 events", "load failed No fill", "shown",
                                               "closed after 5 events"}));
    // Six raises give five events, as opened and show succeeded together account for a single
    // fullads_show. The count of 5 heard on closing therefore already includes fullads_finish.
    EXPECT_EQ(Analytics().Names(), (std::vector<std::string>{"fullads_request_success", "fullads_request_failed",
                                                             "fullads_show", "fullads_click", "fullads_finish"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "InterstitialAdOpenedEvent"));
}

TEST_F(InterstitialAdUnitTest, ADisabledUnitNoLongerHearsTheSdk) {
    unit->SetEnabled(false);
    ads.events.interstitialReady.Raise();
    ads.events.interstitialClosed.Raise();
    EXPECT_TRUE(heard.empty());
    unit->SetEnabled(true);
    ads.events.interstitialReady.Raise();
    // Exactly one call shows that events missed while disabled are not delivered later and that
    // enabling again does not subscribe the unit twice.
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace services_test
