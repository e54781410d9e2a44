// The house-ad network: a working ad-mediation SDK without an ad server. Once started it loads a
// rewarded video by itself, and interstitials and the banner on request, each after the catalogue's
// load time; it shows them as a full-screen card promoting one of the game's songs, grants the reward
// only when the countdown ran out, and fails loads and shows the way a network SDK does (no network,
// nothing loaded, an ad already on the screen). Everything runs on the runtime's unscaled clock from
// a host object that survives scene loads; events are delivered there, on the frame after their cause.
// Loads asked for before the start wait for it.
#pragma once

#include "ads/AdMediation.h"
#include "ads/HouseAdCatalog.h"
#include "ads/HouseAdOverlay.h"
#include "scene/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class HouseAdOverlay;
class SceneObject;

class HouseAdNetwork : public AdMediation {
public:
    // The catalogue is read from the packaged resources at start-up.
    explicit HouseAdNetwork(std::string catalogPath = "Ads/HouseAds");
    ~HouseAdNetwork() override;

    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void SetConsent(bool consent) override { _consent = consent; }
    void SetAdaptersDebug(bool enabled) override { _debug = enabled; }
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override { _paused = paused; }
    void ShouldTrackNetworkState(bool track) override { _trackNetwork = track; }

    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return _interstitial == Slot::Ready; }
    void ShowInterstitial(const std::string& placementName) override;

    bool IsRewardedVideoAvailable() override { return _video == Slot::Ready; }
    void ShowRewardedVideo(const std::string& placementName) override;
    std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placementName) override;

    void LoadBanner(BannerSize size, BannerSlot slot) override;
    void DisplayBanner() override;
    void HideBanner() override;

    // One step of the network's clock; the host object calls it every frame.
    void Tick(float unscaledSeconds);

    bool Started() const { return _started; }
    bool Consent() const { return _consent; }
    bool Paused() const { return _paused; }
    // The card on the screen, or null.
    HouseAdOverlay* Overlay() const;
    // The banner strip, or null while none is loaded.
    SceneObject* BannerObject() const { return _bannerObject.Get(); }

private:
    enum class Slot { Empty, Loading, Ready, Showing };

    bool Serves(const std::string& unit) const;
    void Queue(std::function<void()> event);
    void Debug(const std::string& text) const;
    // The reason a full-screen show cannot start now, or nothing.
    std::optional<AdError> ShowBlocker(Slot slot) const;
    AdPlacementInfo PlacementFor(const std::string& placementName) const;
    const HouseAdCreative& NextCreative();
    // Puts the card on the screen; false (after queueing `failed`) when it cannot be built.
    bool Present(HouseAdKind kind, const std::string& placementName);
    void EndShow();
    SceneObject& Host();
    void PlaceBanner();

    std::string _catalogPath;
    Ref<HouseAdCatalog> _catalog;
    std::vector<std::string> _units;
    bool _started = false;
    bool _consent = false;
    bool _debug = false;
    bool _paused = false;
    bool _trackNetwork = false;
    bool _interstitialWanted = false;  // asked for before the start
    bool _bannerWanted = false;

    Slot _interstitial = Slot::Empty;
    Slot _video = Slot::Empty;
    Slot _banner = Slot::Empty;
    float _interstitialLoad = 0.0f;
    float _videoLoad = 0.0f;
    float _bannerLoad = 0.0f;
    BannerSlot _bannerSlot = BannerSlot::Bottom;
    bool _bannerHidden = false;
    std::size_t _nextCreative = 0;

    Ref<SceneObject> _host;
    Ref<SceneObject> _overlayObject;
    Ref<SceneObject> _bannerObject;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _delivering;
};

}  // namespace platform
