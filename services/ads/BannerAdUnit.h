// The banner over the ad-mediation SDK: loaded at the top or the bottom, shown and hidden; its steps
// are logged and its clicks sent to analytics.
#pragma once

#include "services/ads/IBannerAds.h"
#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Behaviour.h"

#include <array>
#include <string>

namespace Velnora::Orbelkit {

class BannerAdUnit : public platform::Behaviour, public IBannerAds {
    RW_TYPE_NAME("Velnora.Orbelkit.BannerAdUnit");

public:
    static inline const InjectServiceAttribute InjectService{};

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const std::string EVENT_BANNER_ADS_SHOW = "bannerads_show";
    const std::string EVENT_BANNER_CLICK = "bannerads_click";

    // Sends "bannerads_show" with the request.
    void LoadBanner(BannerPosition position = BannerPosition::BOTTOM) override;
    void HideBanner() override;
    void ShowBanner() override;
    bool IsLoading() const override { return _isLoading; }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Send(const std::string& eventName);

    bool _isLoading = false;
    std::array<int, 6> _tokens{};
    bool _hooked = false;
};

}  // namespace Velnora::Orbelkit
