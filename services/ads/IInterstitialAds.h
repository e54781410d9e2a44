// Interstitials: load one, show it (waiting a moment for one to be ready), and hear about each step.
#pragma once

#include "services/ads/AdsContext.h"
#include "services/core/Action.h"

#include <string>

namespace Velnora::Orbelkit {

class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void LogFullAds(const std::string& eventName) = 0;
    virtual AdsContext& Context() = 0;
    virtual Action<const std::string&>& onInterstitialAdLoadFailedEvent() = 0;
    virtual Action<const std::string&>& onInterstitialAdShowFailedEvent() = 0;
    virtual Action<>& onInterstitialAdShowSucceededEvent() = 0;
    virtual Action<>& onInterstitialAdReadyEvent() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual Action<>& onInterstitialAdClosedEvent() = 0;
    virtual bool IsLoading() const = 0;
};

}  // namespace Velnora::Orbelkit
