// The game's one door to ads: it hooks itself to the SDK's rewarded-video and interstitial units and
// turns their events into one answer per request. A rewarded-video request is answered with whether
// the reward was earned: false at once when no video is available, otherwise when the video closes,
// or false when it fails to show. Only the latest request of each kind is answered.
#pragma once

#include "songs/AtomicCallback.h"

#include "framework/events/Callback.h"
#include "scene/Object.h"

#include <string>

namespace Velnora::Orbelkit {
class IInterstitialAds;
class IVideoAds;
}  // namespace Velnora::Orbelkit

namespace Lyrant {

class AdsManager {
public:
    // What the gateway did since the process started.
    struct Counts {
        int requests = 0;  // rewarded videos and interstitials asked for
        int shows = 0;     // ads that were on the screen
        int rewards = 0;   // rewarded videos watched to their reward
        int failures = 0;  // requests that ended without an ad: none available, or the show failed
    };

    // Hooks the gateway to the ad units of the bootstrap and asks for a first interstitial. Without a
    // bootstrap or its units, ads are off: every request is answered at once.
    static void Init();

    static void ShowVideo(Callback<bool> callback);
    static void ShowInterstitial(Callback<> callback);

    // The answer targets, as events: adding and removing are safe from any thread.
    static AtomicCallback<bool>& OnVideoRewarded() { return State().onVideoRewarded; }
    static AtomicCallback<>& OnInterstitalClosed() { return State().onInterstitalClosed; }

    static const Counts& Stats() { return State().counts; }
    // Whether a rewarded video is on the screen for the current request.
    static bool VideoShowing() { return State().videoShowing; }

private:
    struct GatewayState {
        bool _rewarded = false;
        bool videoShowing = false;
        AtomicCallback<bool> onVideoRewarded;
        AtomicCallback<> onInterstitalClosed;
        platform::Ref<platform::Object> video;
        platform::Ref<platform::Object> interstitial;
        Counts counts;
    };
    static GatewayState& State();
    static Velnora::Orbelkit::IVideoAds* Video();
    static Velnora::Orbelkit::IInterstitialAds* Interstitial();

    static void Video_RewardedEvent(const std::string& placement, const std::string& reward, int amount);
    static void Video_Closed();
    static void Video_FailedEvent(const std::string& error);
    static void Interstitial_ShowFailed(const std::string& error);
    static void Interstitial_ShowSuccess();
    static void Interstitial_Closed();
};

}  // namespace Lyrant
