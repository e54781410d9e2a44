/*
 * Connects the mediation SDK's rewarded-video events to this unit's own actions and to analytics.
 * The first frame subscribes eight handlers and keeps their tokens; destruction gives the tokens
 * back by position. A show request without a placement runs as a routine that polls the
 * availability flag, which one of those handlers updates, while a request with a placement asks
 * the SDK at once. Opening, closing and reward reach listeners from the handlers, not from the
 * show calls.
 */
#include "services/ads/RewardedVideoAdUnit.h"

#include "services/ads/AdUnitSupport.h"
#include "services/analytics/VideoAdsEventTypes.h"

#include "ads/AdMediation.h"
#include "io/NetworkReachability.h"
#include "scene/Time.h"

namespace Velnora::Orbelkit {

using platform::AdError;
using platform::AdMediation;
using platform::AdPlacementInfo;

namespace {
constexpr const char* kClass = "RewardedVideoAdUnit";
}  // namespace

AdsContext& RewardedVideoAdUnit::Context() { return AdUnitSupport::Context(_ownContext); }

void RewardedVideoAdUnit::OnFirstFrame() {
    auto& sdk = AdMediation::Current();
    sdk.ShouldTrackNetworkState(true);
    auto& events = sdk.events;
    // The handlers capture this unit, so they must be unsubscribed before it goes away. The
    // position of each entry is the index OnDestroyed uses: rewardedEnded is the fifth entry and
    // so _tokens[4].
    _tokens = {
        events.rewardedOpened.Subscribe([this] {
            LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW);
            AdUnitSupport::SafeInvoke(_opened);
        }),
        events.rewardedClosed.Subscribe([this] { AdUnitSupport::SafeInvoke(_closed); }),
        events.rewardedAvailabilityChanged.Subscribe([this](bool available) {
            // LazyShow waits on this copy. It starts false, so a request made before the first
            // availability event has to wait.
            _rewardedVideoAvailability = available;
            AdUnitSupport::Log(std::string(kClass) + ": RewardedVideoAvailabilityChangedEvent: " +
                               (available ? "True" : "False"));
        }),
        events.rewardedStarted.Subscribe(
            [] { AdUnitSupport::Log(std::string(kClass) + ": RewardedVideoAdStartedEvent"); }),
        events.rewardedEnded.Subscribe([this] { LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_FINISH); }),
        events.rewarded.Subscribe([this](const AdPlacementInfo& placement) {
            AdUnitSupport::Log(std::string(kClass) + ": RewardedVideoAdRewardedEvent");
            AdUnitSupport::SafeInvoke(_rewarded, placement.placementName, placement.rewardName, placement.rewardAmount);
        }),
        events.rewardedShowFailed.Subscribe([this](const AdError& error) {
            // A show that fails after the SDK was asked to play arrives here; a video that never
            // became ready is reported by LazyShow.
            LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_FAILED);
            AdUnitSupport::SafeInvoke(_showFailed, error.description);
        }),
        events.rewardedClicked.Subscribe(
            [this](const AdPlacementInfo&) { LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_CLICK); }),
    };
    _hooked = true;
}

void RewardedVideoAdUnit::OnDestroyed() {
    // A unit destroyed before its first frame holds no real tokens, only the initial zeros, and
    // must not unsubscribe with them.
    if (!_hooked || !AdMediation::HasCurrent()) return;
    auto& events = AdMediation::Current().events;
    events.rewardedOpened.Unsubscribe(_tokens[0]);
    events.rewardedClosed.Unsubscribe(_tokens[1]);
    events.rewardedAvailabilityChanged.Unsubscribe(_tokens[2]);
    events.rewardedStarted.Unsubscribe(_tokens[3]);
    events.rewardedEnded.Unsubscribe(_tokens[4]);
    events.rewarded.Unsubscribe(_tokens[5]);
    events.rewardedShowFailed.Unsubscribe(_tokens[6]);
    events.rewardedClicked.Unsubscribe(_tokens[7]);
    _hooked = false;
}

void RewardedVideoAdUnit::ShowRewardedVideo() {
    if (Showing) return;
    // Set before the routine starts, so a second call in the same frame is already turned away.
    Showing = true;
    StartRoutine(LazyShow());
}

platform::Routine RewardedVideoAdUnit::LazyShow() {
    const double start = platform::Time::Elapsed();
    std::string error;
    while (!_rewardedVideoAvailability) {
        // Checked before the timeout, so a frame that meets both conditions reports
        // "NotReachable".
        if (!platform::Network::Reachable()) {
            error = "NotReachable";
            break;
        }
        // The comparison is strict: with a start at 12.0, a frame at exactly 17.0 still waits and
        // the first later one gives up.
        if (platform::Time::Elapsed() - start > kTimeout) {
            error = "Timeout";
            break;
        }
        co_await platform::NextFrame();
    }
    // Cleared before the video plays, so IsLoading() covers the wait and not the playback.
    Showing = false;
    // The SDK's present answer decides, not how the loop ended: a video that is ready by now is
    // shown even after a timeout.
    if (AdMediation::Current().IsRewardedVideoAvailable()) {
        LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_READY);
        AdMediation::Current().ShowRewardedVideo();
    } else {
        LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_NOTREADY);
        _showFailed(error);
    }
}

// Neither waits nor touches Showing, so it can run while the other overload is still polling.
void RewardedVideoAdUnit::ShowRewardedVideo(const AdPlacement& adPlacement) {
    if (AdMediation::Current().IsRewardedVideoAvailable()) {
        LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_READY);
        AdMediation::Current().ShowRewardedVideo(adPlacement.PlacementName);
    } else {
        LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_NOTREADY);
    }
}

// Copies the SDK's record into an AdPlacement, so callers don't handle the SDK type; a name the
// SDK doesn't find gives nullopt.
std::optional<AdPlacement> RewardedVideoAdUnit::GetPlacement(const std::string& placementName) {
    auto found = AdMediation::Current().GetPlacementInfo(placementName);
    if (!found) return std::nullopt;
    return AdPlacement{found->placementName, found->rewardName, found->rewardAmount};
}

// Reads the context at the moment of the call. Without a sink the event isn't sent, but its name
// is still written to the log after the error.
void RewardedVideoAdUnit::LogVideoAds(const std::string& eventName) {
    if (IAnalytics* analytics = AdUnitSupport::Analytics()) {
        const AdsContext& context = Context();
        analytics->LogEvent(eventName, {{AdsContext::SONG_ID, ValueOf(context.SongId)},
                                        {AdsContext::SONG_NAME, ValueOf(context.SongName)},
                                        {AdsContext::SCREEN, ValueOf(context.Screen)},
                                        {AdsContext::LEVEL, ValueOf(context.Level)},
                                        {AdsContext::TYPE, ValueOf(context.Type)}});
    } else {
        AdUnitSupport::Log("Missing an analytics provider", LogType::Error);
    }
    AdUnitSupport::Log(eventName);
}

}  // namespace Velnora::Orbelkit
