/*
 * Runs interstitials as a polling routine plus seven SDK subscriptions. A show request starts
 * LazyShow, which asks for a load and looks at the SDK once a frame until an ad is ready, the
 * network is gone or the time is up. What the SDK reports arrives through the subscriptions made
 * in OnEnabled, which send analytics events, call the game's handlers or just log.
 */
#include "services/ads/InterstitialAdUnit.h"

#include "services/ads/AdUnitSupport.h"
#include "services/analytics/FullAdsTypes.h"

#include "ads/AdMediation.h"
#include "io/NetworkReachability.h"
#include "scene/Time.h"

namespace Velnora::Orbelkit {

using platform::AdError;
using platform::AdMediation;

// Looked up on each call; _ownContext serves while no shared context is registered.
AdsContext& InterstitialAdUnit::Context() { return AdUnitSupport::Context(_ownContext); }

void InterstitialAdUnit::OnEnabled() {
    auto& events = AdMediation::Current().events;
    _tokens = {
        events.interstitialReady.Subscribe([this] {
            // A failing handler is reported by SafeInvoke, so the analytics event below still goes
            // out.
            AdUnitSupport::SafeInvoke(_ready);
            LogFullAds(FullAdsTypes::EVENT_FULLADS_REQUEST_SUCCESS);
        }),
        events.interstitialLoadFailed.Subscribe([this](const AdError& error) {
            LogFullAds(FullAdsTypes::EVENT_FULLADS_REQUEST_FAILED);
            AdUnitSupport::SafeInvoke(_loadFailed, error.description);
        }),
        events.interstitialShowSucceeded.Subscribe([this] {
            AdUnitSupport::SafeInvoke(_showSucceeded);
            LogFullAds(FullAdsTypes::EVENT_FULLADS_SHOW);
        }),
        events.interstitialShowFailed.Subscribe([this](const AdError& error) {
            // Having no ad to show is counted apart from other failures, but the game's handlers
            // hear of both alike.
            LogFullAds(error.code == AdError::kNoAdsToShow ? FullAdsTypes::EVENT_FULLADS_SHOW_NOTREADY
                                                           : FullAdsTypes::EVENT_FULLADS_SHOW_FAILED);
            AdUnitSupport::SafeInvoke(_showFailed, error.description);
        }),
        events.interstitialClicked.Subscribe([this] { LogFullAds(FullAdsTypes::EVENT_FULLADS_CLICK); }),
        events.interstitialOpened.Subscribe([] { AdUnitSupport::Log("InterstitialAdOpenedEvent"); }),
        events.interstitialClosed.Subscribe([this] {
            LogFullAds(FullAdsTypes::EVENT_FULLADS_FINISH);
            AdUnitSupport::SafeInvoke(_closed);
        }),
    };
    _hooked = true;
}

void InterstitialAdUnit::OnDisabled() {
    if (!_hooked || !AdMediation::HasCurrent()) return;
    auto& events = AdMediation::Current().events;
    // Indices follow the subscription order in OnEnabled: 0 is ready, 6 is closed.
    events.interstitialReady.Unsubscribe(_tokens[0]);
    events.interstitialLoadFailed.Unsubscribe(_tokens[1]);
    events.interstitialShowSucceeded.Unsubscribe(_tokens[2]);
    events.interstitialShowFailed.Unsubscribe(_tokens[3]);
    events.interstitialClicked.Unsubscribe(_tokens[4]);
    events.interstitialOpened.Unsubscribe(_tokens[5]);
    events.interstitialClosed.Unsubscribe(_tokens[6]);
    _hooked = false;
}

void InterstitialAdUnit::LoadInterstitial() { AdMediation::Current().LoadInterstitial(); }

bool InterstitialAdUnit::IsInterstitialReady() { return AdMediation::Current().IsInterstitialReady(); }

void InterstitialAdUnit::ShowInterstitial() {
    if (Showing) return;
    // Set before the routine starts, since LazyShow clears it when the wait ends, and with an ad
    // already ready there is no wait at all.
    Showing = true;
    StartRoutine(LazyShow({}));
}

void InterstitialAdUnit::ShowInterstitial(const std::string& placementName) { StartRoutine(LazyShow(placementName)); }

// The name is taken by value because the routine can outlive the call that started it; a reference
// could dangle after the first co_await.
platform::Routine InterstitialAdUnit::LazyShow(std::string placementName) {
    LogFullAds(FullAdsTypes::EVENT_FULLADS_REQUEST);
    const double start = platform::Time::Elapsed();
    AdMediation::Current().LoadInterstitial();
    std::string error;
    while (!AdMediation::Current().IsInterstitialReady()) {
        if (!platform::Network::Reachable()) {
            error = "NotReachable";
            break;
        }
        // The comparison is strict and made once a frame: at exactly 5.0 seconds it still waits,
        // and the first frame beyond that gives up.
        if (platform::Time::Elapsed() - start > kTimeout) {
            error = "Timeout";
            break;
        }
        co_await platform::NextFrame();
    }
    Showing = false;
    // Readiness is asked again and outranks the error. Of the two errors only Timeout is reported
    // here; NotReachable ends the request without an event.
    if (AdMediation::Current().IsInterstitialReady()) {
        AdMediation::Current().ShowInterstitial(placementName);
    } else if (error == "Timeout") {
        LogFullAds(FullAdsTypes::EVENT_FULLADS_REQUEST_FAILED);
        AdUnitSupport::SafeInvoke(_loadFailed, error);
    }
}

void InterstitialAdUnit::LogFullAds(const std::string& eventName) {
    if (IAnalytics* analytics = AdUnitSupport::Analytics()) {
        const AdsContext& context = Context();
        analytics->LogEvent(eventName, {{AdsContext::SONG_ID, ValueOf(context.SongId)},
                                        {AdsContext::SONG_NAME, ValueOf(context.SongName)},
                                        {AdsContext::SCREEN, ValueOf(context.Screen)},
                                        {AdsContext::LEVEL, ValueOf(context.Level)}});
    } else {
        AdUnitSupport::Log("Missing an analytics provider", LogType::Error);
    }
    // Logged with or without analytics.
    AdUnitSupport::Log(eventName);
}

}  // namespace Velnora::Orbelkit
