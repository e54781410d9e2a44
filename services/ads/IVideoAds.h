// Rewarded videos: show one (waiting a moment for one to become available), and hear when it opens,
// closes, grants its reward or fails to show.
#pragma once

#include "services/ads/AdPlacement.h"
#include "services/ads/AdsContext.h"
#include "services/core/Action.h"

#include <optional>
#include <string>

namespace Velnora::Orbelkit {

class IVideoAds {
public:
    virtual ~IVideoAds() = default;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowRewardedVideo(const AdPlacement& adPlacement) = 0;
    virtual bool RewardedVideoAvailability() const = 0;
    virtual void LogVideoAds(const std::string& eventName) = 0;
    virtual AdsContext& Context() = 0;
    virtual Action<>& onVideoAdsOpenedEvent() = 0;
    virtual Action<>& onVideoAdsClosedEvent() = 0;
    // Placement name, reward name, reward amount.
    virtual Action<const std::string&, const std::string&, int>& onVideoAdRewardedEvent() = 0;
    virtual Action<const std::string&>& onVideoAdShowFailedEvent() = 0;
    virtual std::optional<AdPlacement> GetPlacement(const std::string& placementName) = 0;
    virtual bool IsLoading() const = 0;
};

}  // namespace Velnora::Orbelkit
