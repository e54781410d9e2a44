/*
 * Plays the part of an ad SDK with timers instead of real downloads. Each kind of ad has a slot
 * that goes from Empty through Loading to Ready; full-screen ads go on to Showing and back to
 * Empty. A host object calls Tick once per update, which runs the load timers down and then
 * delivers queued events. Public calls change the slots at once but only queue their events, and
 * the card's handlers do the same before EndShow frees the slot.
 */
#include "ads/HouseAdNetwork.h"

#include "assets/AssetDatabase.h"
#include "assets/AssetError.h"
#include "core/Log.h"
#include "io/NetworkReachability.h"
#include "scene/Runtime.h"
#include "scene/Time.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiText.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr const char* kTag = "ads";
// These spellings must match the ad kinds passed to Init exactly.
constexpr const char* kRewardedVideo = "rewardedvideo";
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kBanner = "banner";

AdError NotServed() { return {"The ad network was not started for this kind of ad", AdError::kNotStarted}; }
AdError NoInternet() { return {"No internet connection", AdError::kNoInternet}; }

}  // namespace

// Drives the network's clock from the frame; it lives on an object that survives scene loads.
class HouseAdHost : public Behaviour {
public:
    explicit HouseAdHost(HouseAdNetwork* network) : network(network) {}
    // Null once the network is gone; the host then does nothing.
    HouseAdNetwork* network;

protected:
    void OnUpdate() override {
        // Unscaled time keeps loads and events going when the game's clock is slowed or stopped.
        if (network) network->Tick(Time::UnscaledDeltaTime());
    }
};

HouseAdNetwork::HouseAdNetwork(std::string catalogPath) : _catalogPath(std::move(catalogPath)) {}

HouseAdNetwork::~HouseAdNetwork() {
    if (SceneObject* host = _host.Get()) {
        // The host object can outlive the network, and its next update would otherwise call into a
        // destroyed object.
        if (auto* driver = host->GetComponent<HouseAdHost>()) driver->network = nullptr;
    }
}

void HouseAdNetwork::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    if (_started) {
        Log::Warning(kTag, "house ads: already started; the second start is ignored");
        return;
    }
    if (appKey.empty()) {
        Log::Error(kTag, "house ads: cannot start without an application key");
        return;
    }
    auto& assets = AssetDatabase::Of(Runtime::Current());
    auto* catalog = assets.Load<HouseAdCatalog>(_catalogPath);
    if (!catalog) throw AssetError(_catalogPath + ".json", "", "the house-ad catalogue is missing or is not a platform.HouseAdCatalog");
    // Runs before any member is set, so a bad catalogue throws and leaves the network unstarted,
    // free to be started again.
    catalog->Validate(_catalogPath + ".json");
    _catalog = catalog;
    _units = adUnits;
    // Must be set before the postponed loads below, which would otherwise only raise their wanted
    // flags again and then have them cleared.
    _started = true;
    Host();
    // Loads asked for before the start begin now.
    if (_interstitialWanted) LoadInterstitial();
    if (_bannerWanted) LoadBanner(BannerSize::Smart, _bannerSlot);
    _interstitialWanted = _bannerWanted = false;
    Log::Info(kTag, "house ads: started for {} ad kinds, {} creatives", _units.size(), catalog->Creatives().size());
}

void HouseAdNetwork::ValidateIntegration() {
    for (const char* unit : {kRewardedVideo, kInterstitial, kBanner}) {
        Log::Info(kTag, "house ads: integration: {} {}", unit, Serves(unit) ? "served" : "not asked for");
    }
    if (Serves("offerwall")) Log::Info(kTag, "house ads: integration: offerwall is not served by the house network");
    Log::Info(kTag, "house ads: integration: {}", _started ? "complete" : "the network is not started");
}

bool HouseAdNetwork::Serves(const std::string& unit) const {
    // False for every kind until the start, even for one that will be served later.
    return _started && std::find(_units.begin(), _units.end(), unit) != _units.end();
}

void HouseAdNetwork::Queue(std::function<void()> event) {
    Host();  // the events of a network not started yet are delivered too
    // Events run in the order queued, after the caller has returned, so they must capture by value
    // whatever they need from it.
    _pending.push_back(std::move(event));
}

void HouseAdNetwork::Debug(const std::string& text) const {
    if (_debug) Log::Info(kTag, "house ads: {}", text);
}

SceneObject& HouseAdNetwork::Host() {
    // Made on first use, and again if the reference has gone empty.
    if (SceneObject* host = _host.Get()) return *host;
    auto& runtime = Runtime::Current();
    SceneObject& host = runtime.CreateObject("House Ads");
    runtime.DontDestroyOnLoad(host);
    host.AddComponent<HouseAdHost>(this);
    _host = &host;
    return host;
}

HouseAdOverlay* HouseAdNetwork::Overlay() const {
    SceneObject* object = _overlayObject.Get();
    // Null when no card is up, which ShowBlocker uses as its test for a running ad.
    return object ? object->GetComponent<HouseAdOverlay>() : nullptr;
}

// ---- Interstitials ----

void HouseAdNetwork::LoadInterstitial() {
    if (!_started) {
        // Only remembered, with no event; Init makes the load when it runs.
        _interstitialWanted = true;
        return;
    }
    if (!Serves(kInterstitial)) {
        Queue([this] { events.interstitialLoadFailed.Raise(NotServed()); });
        return;
    }
    // A repeated request while one is loading, ready or showing is dropped without an event.
    if (_interstitial != Slot::Empty) return;
    if (!Network::Reachable()) {
        Queue([this] { events.interstitialLoadFailed.Raise(NoInternet()); });
        return;
    }
    _interstitial = Slot::Loading;
    _interstitialLoad = _catalog->LoadSeconds();
    Debug("loading an interstitial");
}

void HouseAdNetwork::ShowInterstitial(const std::string& placementName) {
    if (auto blocked = ShowBlocker(_interstitial)) {
        // The error is copied because the local one is gone by the time the event runs.
        Queue([this, error = *blocked] { events.interstitialShowFailed.Raise(error); });
        return;
    }
    // Present has already queued the failure. The slot stays Ready, so the show can be tried again
    // without a new load.
    if (!Present(HouseAdKind::Interstitial, placementName)) return;
    _interstitial = Slot::Showing;
    Queue([this] { events.interstitialOpened.Raise(); });
    Queue([this] { events.interstitialShowSucceeded.Raise(); });
}

// ---- Rewarded videos ----

void HouseAdNetwork::ShowRewardedVideo(const std::string& placementName) {
    if (auto blocked = ShowBlocker(_video)) {
        Queue([this, error = *blocked] { events.rewardedShowFailed.Raise(error); });
        return;
    }
    if (!Present(HouseAdKind::RewardedVideo, placementName)) return;
    _video = Slot::Showing;
    Queue([this] { events.rewardedOpened.Raise(); });
    // The loaded video is now used up. Tick reports availability again after the next load.
    Queue([this] { events.rewardedAvailabilityChanged.Raise(false); });
    Queue([this] { events.rewardedStarted.Raise(); });
}

std::optional<AdPlacementInfo> HouseAdNetwork::GetPlacementInfo(const std::string& placementName) {
    if (!_catalog) return std::nullopt;
    for (const auto& placement : _catalog->Placements()) {
        if (placement.name == placementName) return AdPlacementInfo{placement.name, placement.rewardName, placement.rewardAmount};
    }
    // Unlike PlacementFor, an unknown name gives no result here rather than the default placement.
    return std::nullopt;
}

AdPlacementInfo HouseAdNetwork::PlacementFor(const std::string& placementName) const {
    const auto& placements = _catalog->Placements();
    for (const auto& placement : placements) {
        if (placement.name == placementName) return {placement.name, placement.rewardName, placement.rewardAmount};
    }
    // Validate rejects unnamed placements, so an empty name always ends here, and it guarantees
    // that a first one exists.
    const auto& fallback = placements.front();
    return {fallback.name, fallback.rewardName, fallback.rewardAmount};
}

std::optional<AdError> HouseAdNetwork::ShowBlocker(Slot slot) const {
    if (!_started) return AdError{"The ad network is not started", AdError::kNotStarted};
    // Tested before the slot: during a show the slot is Showing, and the next test would report no
    // ads instead.
    if (Overlay()) return AdError{"An ad is already showing", AdError::kAlreadyShowing};
    if (slot != Slot::Ready) return AdError{"No ads to show", AdError::kNoAdsToShow};
    if (!Network::Reachable()) return NoInternet();
    return std::nullopt;
}

const HouseAdCreative& HouseAdNetwork::NextCreative() {
    const auto& creatives = _catalog->Creatives();
    // One counter serves videos, interstitials and the banner in turn. With 3 creatives, a count
    // of 4 picks index 1, then 2, then 0.
    return creatives[_nextCreative++ % creatives.size()];
}

bool HouseAdNetwork::Present(HouseAdKind kind, const std::string& placementName) {
    const bool video = kind == HouseAdKind::RewardedVideo;
    auto& runtime = Runtime::Current();
    SceneObject* card = nullptr;
    try {
        // Builds the card and wires its handlers. On failure it queues the matching show-failed
        // event itself, so callers just return.
        card = &runtime.Instantiate(*_catalog->Overlay());
        runtime.DontDestroyOnLoad(*card);
        auto& overlay = card->AddComponent<HouseAdOverlay>();
        HouseAdOverlay::Handlers handlers;
        if (video) {
            const AdPlacementInfo placement = PlacementFor(placementName);
            // Only finished queues the reward; closed does not, so closing by itself earns
            // nothing. The placement is captured by value because it is needed long after this
            // call.
            handlers.finished = [this, placement] {
                Queue([this] { events.rewardedEnded.Raise(); });
                Queue([this, placement] { events.rewarded.Raise(placement); });
            };
            handlers.clicked = [this, placement] { Queue([this, placement] { events.rewardedClicked.Raise(placement); }); };
            handlers.closed = [this] {
                Queue([this] { events.rewardedClosed.Raise(); });
                EndShow();
            };
        } else {
            handlers.clicked = [this] { Queue([this] { events.interstitialClicked.Raise(); }); };
            // EndShow runs at once while the closed event waits for Tick, so a listener that asks
            // for the next interstitial on closing finds the slot already Empty.
            handlers.closed = [this] {
                Queue([this] { events.interstitialClosed.Raise(); });
                EndShow();
            };
        }
        overlay.Present(kind, NextCreative(), video ? _catalog->VideoSeconds() : _catalog->InterstitialSeconds(),
                        _catalog->EndCardSeconds(), std::move(handlers));
    } catch (const std::exception& error) {
        // The card is null when Instantiate itself threw; otherwise the half-built one is removed.
        if (card) runtime.DestroyImmediate(*card);
        Log::Error(kTag, "house ads: the card cannot be shown: {}", error.what());
        AdError failure{std::string("The ad cannot be shown: ") + error.what(), AdError::kNoCreative};
        if (video) {
            Queue([this, failure] { events.rewardedShowFailed.Raise(failure); });
        } else {
            Queue([this, failure] { events.interstitialShowFailed.Raise(failure); });
        }
        return false;
    }
    // Set only after success, so a card that failed cannot block later shows.
    _overlayObject = card;
    Debug(video ? "showing a rewarded video" : "showing an interstitial");
    return true;
}

void HouseAdNetwork::EndShow() {
    // ShowBlocker allows one card at a time, so at most one of these two slots is Showing.
    if (_video == Slot::Showing) _video = Slot::Empty;
    if (_interstitial == Slot::Showing) _interstitial = Slot::Empty;
    if (SceneObject* card = _overlayObject.Get()) Runtime::Current().Destroy(*card);
    // Makes Overlay() report no card from here on, whenever the destruction takes effect.
    _overlayObject.Reset();
}

// ---- The banner ----

void HouseAdNetwork::LoadBanner(BannerSize, BannerSlot slot) {
    // Saved before any early return, since Init and PlaceBanner read it later.
    _bannerSlot = slot;
    if (!_started) {
        _bannerWanted = true;
        return;
    }
    if (!Serves(kBanner)) {
        Queue([this] { events.bannerLoadFailed.Raise(NotServed()); });
        return;
    }
    if (!Network::Reachable()) {
        Queue([this] { events.bannerLoadFailed.Raise(NoInternet()); });
        return;
    }
    // A loaded banner is just moved to the requested edge, with no new wait.
    if (_banner == Slot::Ready) {
        PlaceBanner();
        Queue([this] { events.bannerLoaded.Raise(); });
        return;
    }
    _banner = Slot::Loading;
    // Asking again while the banner is loading starts the wait over.
    _bannerLoad = _catalog->LoadSeconds();
}

void HouseAdNetwork::DisplayBanner() {
    // Kept as a flag so that showing or hiding also works before the banner exists; PlaceBanner
    // applies it.
    _bannerHidden = false;
    if (SceneObject* banner = _bannerObject.Get()) banner->SetActive(true);
}

void HouseAdNetwork::HideBanner() {
    _bannerHidden = true;
    if (SceneObject* banner = _bannerObject.Get()) banner->SetActive(false);
}

void HouseAdNetwork::PlaceBanner() {
    auto& runtime = Runtime::Current();
    // The object, its creative and its click subscription are made once. Later calls only move it,
    // so clicks are not reported twice.
    if (!_bannerObject) {
        SceneObject& banner = runtime.Instantiate(*_catalog->Banner());
        runtime.DontDestroyOnLoad(banner);
        _bannerObject = &banner;
        const HouseAdCreative& creative = NextCreative();
        if (Transform* title = banner.GetTransform().Find("Strip/Title")) {
            if (auto* text = title->Owner().GetComponent<UiText>()) text->SetText(creative.title + " \u00b7 " + creative.artist);
        }
        if (Transform* strip = banner.GetTransform().Find("Strip")) {
            if (auto* button = strip->Owner().GetComponent<Button>()) {
                button->onClick.Subscribe([this] { Queue([this] { events.bannerClicked.Raise(); }); });
            }
        }
    }
    SceneObject& banner = *_bannerObject;
    if (Transform* strip = banner.GetTransform().Find("Strip")) {
        if (auto* rect = strip->Owner().GetComponent<RectTransform>()) {
            // Anchors and pivot share the edge, 1 for the top and 0 for the bottom: the strip
            // spans the full width and lies against that edge, inside the screen.
            const float edge = _bannerSlot == BannerSlot::Top ? 1.0f : 0.0f;
            rect->SetAnchorMin(vec2(0.0f, edge));
            rect->SetAnchorMax(vec2(1.0f, edge));
            rect->SetPivot(vec2(0.5f, edge));
            rect->SetAnchoredPosition(vec2(0.0f));
        }
    }
    // Respects a hide made while the banner was still loading.
    banner.SetActive(!_bannerHidden);
}

// ---- The clock ----

void HouseAdNetwork::Tick(float unscaledSeconds) {
    // Read once so that all slots see the same network state in this tick.
    const bool reachable = Network::Reachable();
    // Loads wait while the application is in the background.
    if (_started && !_paused) {
        if (Serves(kRewardedVideo)) {
            // Videos load without being asked, also after each show. Time counts from the next
            // tick: a 2 s load with ticks of 0.5 s is ready on the fourth tick after this one.
            if (_video == Slot::Empty && reachable) {
                _video = Slot::Loading;
                _videoLoad = _catalog->LoadSeconds();
                Debug("loading a rewarded video");
            } else if (_video == Slot::Loading) {
                if (!reachable) {
                    // No event, because this video was never announced as available. The load
                    // restarts from its full time once the network is back.
                    _video = Slot::Empty;
                } else if ((_videoLoad -= unscaledSeconds) <= 0.0f) {
                    _video = Slot::Ready;
                    Queue([this] { events.rewardedAvailabilityChanged.Raise(true); });
                }
            } else if (_video == Slot::Ready && _trackNetwork && !reachable) {
                // Without tracking the video stays Ready offline, and ShowBlocker refuses the show
                // instead.
                _video = Slot::Empty;
                Queue([this] { events.rewardedAvailabilityChanged.Raise(false); });
            }
        }
        // Needs no Serves test, as LoadInterstitial sets Loading only after making it.
        if (_interstitial == Slot::Loading) {
            if (!reachable) {
                // Unlike a video, a failed interstitial stays Empty until the game asks again.
                _interstitial = Slot::Empty;
                Queue([this] { events.interstitialLoadFailed.Raise(NoInternet()); });
            } else if ((_interstitialLoad -= unscaledSeconds) <= 0.0f) {
                _interstitial = Slot::Ready;
                Queue([this] { events.interstitialReady.Raise(); });
            }
        }
        if (_banner == Slot::Loading) {
            if (!reachable) {
                _banner = Slot::Empty;
                Queue([this] { events.bannerLoadFailed.Raise(NoInternet()); });
            } else if ((_bannerLoad -= unscaledSeconds) <= 0.0f) {
                _banner = Slot::Ready;
                // Placed before the event is queued, so listeners find the banner already there.
                PlaceBanner();
                Queue([this] { events.bannerLoaded.Raise(); });
            }
        }
    }
    // Events raised by these handlers wait for the next tick.
    std::swap(_pending, _delivering);
    // Handlers may queue more events, which go to the other list and leave this loop's iterators
    // valid. Delivery is outside the pause test, so queued events still go out while loads wait.
    for (auto& event : _delivering) event();
    // The next swap turns this list into the pending one; anything left in it would be delivered
    // twice.
    _delivering.clear();
}

}  // namespace platform
