// The ad-mediation SDK as the game sees it: started with an application key and the ad kinds it
// serves, it loads and shows interstitials, rewarded videos and a banner, and tells what happened
// through its events, always on the main thread and never from inside the call that caused them.
// One SDK is installed per process (the house-ad network in the game, a scripted double in tests).
#pragma once

#include "core/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Why a load or a show failed.
struct AdError {
    std::string description;
    int code = 0;

    // The codes this SDK reports.
    static constexpr int kNotStarted = 508;    // the SDK was not started (or started without a key)
    static constexpr int kNoAdsToShow = 509;   // nothing was loaded when the show was asked for
    static constexpr int kNoInternet = 520;    // the device cannot reach the network
    static constexpr int kAlreadyShowing = 526;  // another full-screen ad is on the screen
    static constexpr int kNoCreative = 1035;   // the network has nothing it may show
};

// A placement's reward.
struct AdPlacementInfo {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class BannerSize { Smart };
enum class BannerSlot { Top, Bottom };

struct AdMediationEvents {
    // Interstitials.
    Event<> interstitialReady;
    Event<const AdError&> interstitialLoadFailed;
    Event<> interstitialShowSucceeded;
    Event<const AdError&> interstitialShowFailed;
    Event<> interstitialClicked;
    Event<> interstitialOpened;
    Event<> interstitialClosed;
    // Rewarded videos.
    Event<> rewardedOpened;
    Event<> rewardedClosed;
    Event<bool> rewardedAvailabilityChanged;
    Event<> rewardedStarted;
    Event<> rewardedEnded;
    Event<const AdPlacementInfo&> rewarded;
    Event<const AdError&> rewardedShowFailed;
    Event<const AdPlacementInfo&> rewardedClicked;
    // The banner.
    Event<> bannerLoaded;
    Event<const AdError&> bannerLoadFailed;
    Event<> bannerClicked;
    Event<> bannerScreenPresented;
    Event<> bannerScreenDismissed;
    Event<> bannerLeftApplication;
};

class AdMediation {
public:
    virtual ~AdMediation();

    // The installed SDK; throws std::logic_error when none is.
    static AdMediation& Current();
    static bool HasCurrent();
    // Installs `sdk` (not owned; null uninstalls). The caller keeps it alive while it is installed.
    static void Install(AdMediation* sdk);

    AdMediationEvents events;

    // ---- Start-up ----
    // Starts the SDK for these ad kinds ("rewardedvideo", "interstitial", "offerwall", "banner").
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    // Logs whether the integration is complete.
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // With tracking on, a loss of the network makes a loaded video unavailable until it is back.
    virtual void ShouldTrackNetworkState(bool track) = 0;

    // ---- Interstitials ----
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    // An empty placement name shows for the default placement.
    virtual void ShowInterstitial(const std::string& placementName = {}) = 0;

    // ---- Rewarded videos (loaded by the SDK itself once started) ----
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName = {}) = 0;
    virtual std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placementName) = 0;

    // ---- The banner ----
    virtual void LoadBanner(BannerSize size, BannerSlot slot) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
};

// Installs an SDK for the life of a scope (tests), putting back the one installed before.
class ScopedAdMediation {
public:
    explicit ScopedAdMediation(AdMediation& sdk);
    ~ScopedAdMediation();
    ScopedAdMediation(const ScopedAdMediation&) = delete;
    ScopedAdMediation& operator=(const ScopedAdMediation&) = delete;

private:
    AdMediation* _previous;
};

}  // namespace platform
