/*
 * Drives banners through the ad-mediation SDK and follows them through its events. The first frame
 * subscribes six handlers, whose tokens are kept for their removal on destruction. LoadBanner
 * raises the loading flag and later SDK events lower it. Analytics gets the load request and the
 * clicks; the other steps are only logged.
 */
#include "services/ads/BannerAdUnit.h"

#include "services/ads/AdUnitSupport.h"

#include "ads/AdMediation.h"

#include <fmt/format.h>

namespace Velnora::Orbelkit {

using platform::AdError;
using platform::AdMediation;

void BannerAdUnit::OnFirstFrame() {
    auto& events = AdMediation::Current().events;
    // Braced initialisers run left to right, so a token's index is its place in this list, and
    // OnDestroyed relies on the same numbering. A handler inserted in the middle shifts the
    // indices after it.
    _tokens = {
        events.bannerLoaded.Subscribe([this] {
            _isLoading = false;
            AdUnitSupport::Log("BannerAdLoadedEvent");
        }),
        events.bannerLoadFailed.Subscribe([this](const AdError& error) {
            _isLoading = false;
            AdUnitSupport::Log("BannerAdLoadFailedEvent " + error.description);
        }),
        events.bannerClicked.Subscribe([this] {
            AdUnitSupport::Log("BannerAdClickedEvent");
            Send(EVENT_BANNER_CLICK);
        }),
        events.bannerScreenPresented.Subscribe([this] {
            AdUnitSupport::Log("BannerAdScreenPresentedEvent");
            _isLoading = false;
        }),
        events.bannerScreenDismissed.Subscribe([this] {
            _isLoading = false;
            AdUnitSupport::Log("BannerAdScreenDismissedEvent");
        }),
        events.bannerLeftApplication.Subscribe([] { AdUnitSupport::Log("BannerAdLeftApplicationEvent"); }),
    };
    _hooked = true;
}

void BannerAdUnit::OnDestroyed() {
    // Most handlers capture this, so they must be gone before the object is. There is nothing to
    // undo when none were subscribed or the SDK has no current instance.
    if (!_hooked || !AdMediation::HasCurrent()) return;
    auto& events = AdMediation::Current().events;
    events.bannerLoaded.Unsubscribe(_tokens[0]);
    events.bannerLoadFailed.Unsubscribe(_tokens[1]);
    events.bannerClicked.Unsubscribe(_tokens[2]);
    events.bannerScreenPresented.Unsubscribe(_tokens[3]);
    events.bannerScreenDismissed.Unsubscribe(_tokens[4]);
    events.bannerLeftApplication.Unsubscribe(_tokens[5]);
    _hooked = false;
}

void BannerAdUnit::LoadBanner(BannerPosition position) {
    AdUnitSupport::Log(fmt::format("LoadBanner {0}", ToString(position)));
    // Raised before the SDK is called, so a result reported during that call is not overwritten.
    _isLoading = true;
    Send(EVENT_BANNER_ADS_SHOW);
    AdMediation::Current().LoadBanner(platform::BannerSize::Smart, position == BannerPosition::TOP
                                                                      ? platform::BannerSlot::Top
                                                                      : platform::BannerSlot::Bottom);
}

void BannerAdUnit::ShowBanner() { AdMediation::Current().DisplayBanner(); }

void BannerAdUnit::HideBanner() { AdMediation::Current().HideBanner(); }

void BannerAdUnit::Send(const std::string& eventName) {
    // Without analytics the event is dropped, not kept for later.
    if (IAnalytics* analytics = AdUnitSupport::Analytics()) {
        analytics->LogEvent(eventName);
    } else {
        AdUnitSupport::Log("Missing an analytics provider", LogType::Error);
    }
}

}  // namespace Velnora::Orbelkit
