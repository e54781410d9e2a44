// Rewarded videos over the ad-mediation SDK: a show request waits up to 5 seconds of game time for a
// video to become available, then shows it or reports why not ("Timeout", "NotReachable"); the SDK's
// reward and close arrive as separate events and are passed on as they come. Every step is sent to
// analytics with the shared ad context.
#pragma once

#include "services/ads/IVideoAds.h"
#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "scene/Routine.h"

#include <array>

namespace Velnora::Orbelkit {

class RewardedVideoAdUnit : public platform::Behaviour, public IVideoAds {
    RW_TYPE_NAME("Velnora.Orbelkit.RewardedVideoAdUnit");

public:
    static inline const InjectServiceAttribute InjectService{};
    static constexpr double kTimeout = 5.0;

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // Ignored while a request waits.
    void ShowRewardedVideo() override;
    void ShowRewardedVideo(const AdPlacement& adPlacement) override;
    bool RewardedVideoAvailability() const override { return _rewardedVideoAvailability; }
    void LogVideoAds(const std::string& eventName) override;
    AdsContext& Context() override;
    Action<>& onVideoAdsOpenedEvent() override { return _opened; }
    Action<>& onVideoAdsClosedEvent() override { return _closed; }
    Action<const std::string&, const std::string&, int>& onVideoAdRewardedEvent() override { return _rewarded; }
    Action<const std::string&>& onVideoAdShowFailedEvent() override { return _showFailed; }
    std::optional<AdPlacement> GetPlacement(const std::string& placementName) override;
    bool IsLoading() const override { return Showing; }

    bool Showing = false;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Routine LazyShow();

    Action<> _opened;
    Action<> _closed;
    Action<const std::string&, const std::string&, int> _rewarded;
    Action<const std::string&> _showFailed;
    bool _rewardedVideoAvailability = false;
    AdsContext _ownContext;
    std::array<int, 8> _tokens{};
    bool _hooked = false;
};

}  // namespace Velnora::Orbelkit
