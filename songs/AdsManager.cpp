/*
 * Connects ad requests to the events of the ad services through one shared GatewayState. Init must
 * run first to find the services and subscribe the handlers; until then both kinds of request are
 * answered at once. A request stores its callback, then either starts an ad or answers
 * immediately. Later the closed or failed handler takes the stored callback out and calls it, so
 * whichever event comes first gives the answer.
 */
#include "songs/AdsManager.h"

#include "services/ads/IInterstitialAds.h"
#include "services/ads/IVideoAds.h"
#include "services/core/Bootstrap.h"

#include "core/Log.h"

namespace Lyrant {

using Velnora::Orbelkit::Action;
using Velnora::Orbelkit::Bootstrap;
using Velnora::Orbelkit::IInterstitialAds;
using Velnora::Orbelkit::IVideoAds;

namespace {
constexpr const char* kTag = "ads";
}  // namespace

AdsManager::GatewayState& AdsManager::State() {
    static GatewayState state;
    return state;
}

// The state keeps the service as an Object reference, so the interface is recovered by a cast at
// each use; an empty reference gives null.
IVideoAds* AdsManager::Video() { return dynamic_cast<IVideoAds*>(State().video.Get()); }

IInterstitialAds* AdsManager::Interstitial() { return dynamic_cast<IInterstitialAds*>(State().interstitial.Get()); }

void AdsManager::Init() {
    GatewayState& state = State();
    if (!Bootstrap::Instance()) {
        platform::Log::Warning(kTag, "ads are off: the first scene holds no Bootstrap");
        return;
    }
    // Handlers are added only when the service differs from the stored one, so calling Init again
    // with the same service does not subscribe twice and count each show double.
    if (auto* video = Bootstrap::GetService<IVideoAds>(); video && Video() != video) {
        state.video = dynamic_cast<platform::Object*>(video);
        video->onVideoAdRewardedEvent() += Action<const std::string&, const std::string&, int>(&Video_RewardedEvent);
        video->onVideoAdsClosedEvent() += Action<>(&Video_Closed);
        video->onVideoAdShowFailedEvent() += Action<const std::string&>(&Video_FailedEvent);
    }
    if (auto* interstitial = Bootstrap::GetService<IInterstitialAds>(); interstitial && Interstitial() != interstitial) {
        state.interstitial = dynamic_cast<platform::Object*>(interstitial);
        interstitial->onInterstitialAdShowFailedEvent() += Action<const std::string&>(&Interstitial_ShowFailed);
        interstitial->onInterstitialAdShowSucceededEvent() += Action<>(&Interstitial_ShowSuccess);
        interstitial->onInterstitialAdClosedEvent() += Action<>(&Interstitial_Closed);
    }
    if (!Video()) platform::Log::Warning(kTag, "rewarded videos are off: there is no rewarded-video service");
    if (IInterstitialAds* interstitial = Interstitial()) {
        interstitial->LoadInterstitial();
    } else {
        platform::Log::Warning(kTag, "interstitials are off: there is no interstitial service");
    }
}

void AdsManager::ShowVideo(Callback<bool> callback) {
    GatewayState& state = State();
    ++state.counts.requests;
    // Replaces the callback of an earlier request that is still waiting; that one is no longer
    // called.
    state.onVideoRewarded = callback;
    state._rewarded = false;
    // A video already on the screen answers this request when it closes.
    if (state.videoShowing) return;
    IVideoAds* video = Video();
    if (video && video->RewardedVideoAvailability()) {
        // Set before the call, so that a close or failure event raised from inside
        // ShowRewardedVideo finds the flag up and its reset is not overwritten.
        state.videoShowing = true;
        video->ShowRewardedVideo();
        return;
    }
    ++state.counts.failures;
    // Take empties the field before the callback runs, so a callback that asks for another video
    // can store a new one without losing it.
    if (Callback<bool> answer = state.onVideoRewarded.Take()) answer(false);
}

void AdsManager::ShowInterstitial(Callback<> callback) {
    GatewayState& state = State();
    ++state.counts.requests;
    state.onInterstitalClosed = callback;
    IInterstitialAds* interstitial = Interstitial();
    if (interstitial && interstitial->IsInterstitialReady()) {
        interstitial->ShowInterstitial();
        return;
    }
    ++state.counts.failures;
    if (Callback<> answer = state.onInterstitalClosed.Take()) answer();
}

void AdsManager::Video_RewardedEvent(const std::string&, const std::string&, int) { State()._rewarded = true; }

void AdsManager::Video_Closed() {
    GatewayState& state = State();
    // A close with no show in progress leaves the counts alone, so shows and rewards rise once per
    // video.
    if (state.videoShowing) {
        ++state.counts.shows;
        if (state._rewarded) ++state.counts.rewards;
    }
    // Lowered before the answer, because the callback may call ShowVideo again and would otherwise
    // return early there.
    state.videoShowing = false;
    // One answer per request: a second close answers nobody.
    if (Callback<bool> answer = state.onVideoRewarded.Take()) answer(state._rewarded);
}

void AdsManager::Video_FailedEvent(const std::string&) {
    GatewayState& state = State();
    state._rewarded = false;
    state.videoShowing = false;
    // The request is over: its caller is told, once, rather than left waiting for a close.
    if (Callback<bool> answer = state.onVideoRewarded.Take()) {
        ++state.counts.failures;
        answer(false);
    }
}

void AdsManager::Interstitial_ShowSuccess() { ++State().counts.shows; }

void AdsManager::Interstitial_ShowFailed(const std::string&) {
    GatewayState& state = State();
    // The failure is counted only while a callback is waiting, so a repeated failure event adds
    // nothing.
    if (Callback<> answer = state.onInterstitalClosed.Take()) {
        ++state.counts.failures;
        answer();
    }
}

void AdsManager::Interstitial_Closed() {
    // The next interstitial is requested before the caller is answered, so loading has been asked
    // for by the time the game moves on.
    if (IInterstitialAds* interstitial = Interstitial()) interstitial->LoadInterstitial();
    if (Callback<> answer = State().onInterstitalClosed.Take()) answer();
}

}  // namespace Lyrant
