// The ad-mediation SDK's test double: it writes every call into a journal, answers the readiness
// questions from flags the test sets, and raises whatever events the test asks for, at once. A test
// may also script what a show request does (for example: opened, rewarded, closed).
#pragma once

#include "ads/AdMediation.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class ScriptedAdMediation : public AdMediation {
public:
    std::vector<std::string> journal;
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    std::map<std::string, AdPlacementInfo> placements;

    // What a show request does besides being journalled; empty: nothing.
    std::function<void(const std::string& placementName)> onShowInterstitial;
    std::function<void(const std::string& placementName)> onShowRewardedVideo;

    // Journal entries that begin with `prefix`.
    int CountOf(const std::string& prefix) const;

    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void SetConsent(bool consent) override;
    void SetAdaptersDebug(bool enabled) override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override;
    void ShouldTrackNetworkState(bool track) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& placementName) override;
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo(const std::string& placementName) override;
    std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placementName) override;
    void LoadBanner(BannerSize size, BannerSlot slot) override;
    void DisplayBanner() override;
    void HideBanner() override;
};

}  // namespace platform
