// Interstitials over the ad-mediation SDK: a show request asks the SDK to load one and waits up to
// 5 seconds of game time for it to be ready before giving up, and every step of an interstitial is
// sent to analytics with the shared ad context.
#pragma once

#include "services/ads/IInterstitialAds.h"
#include "services/core/ServiceMarks.h"

#include "core/Event.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "scene/Routine.h"

#include <array>

namespace Velnora::Orbelkit {

class InterstitialAdUnit : public platform::Behaviour, public IInterstitialAds {
    RW_TYPE_NAME("Velnora.Orbelkit.InterstitialAdUnit");

public:
    static inline const InjectServiceAttribute InjectService{};
    static constexpr double kTimeout = 5.0;

    std::string_view RegisteredTypeName() const override { return TypeName; }

    void LoadInterstitial() override;
    // Ignored while a request waits.
    void ShowInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;
    void LogFullAds(const std::string& eventName) override;
    AdsContext& Context() override;
    Action<const std::string&>& onInterstitialAdLoadFailedEvent() override { return _loadFailed; }
    Action<const std::string&>& onInterstitialAdShowFailedEvent() override { return _showFailed; }
    Action<>& onInterstitialAdShowSucceededEvent() override { return _showSucceeded; }
    Action<>& onInterstitialAdReadyEvent() override { return _ready; }
    bool IsInterstitialReady() override;
    Action<>& onInterstitialAdClosedEvent() override { return _closed; }
    bool IsLoading() const override { return Showing; }

    bool Showing = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Routine LazyShow(std::string placementName);

    Action<const std::string&> _loadFailed;
    Action<>  _showSucceeded;
    Action<const std::string&> _showFailed;
    Action<> _closed;
    Action<> _ready;
    AdsContext _ownContext;
    std::array<int, 7> _tokens{};
    bool _hooked = false;
};

}  // namespace Velnora::Orbelkit
