// The banner: load one at the top or the bottom of the screen, show and hide it.
#pragma once

#include "services/ads/BannerPosition.h"

namespace Velnora::Orbelkit {

class IBannerAds {
public:
    virtual ~IBannerAds() = default;
    virtual void LoadBanner(BannerPosition position = BannerPosition::BOTTOM) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual bool IsLoading() const = 0;
};

}  // namespace Velnora::Orbelkit
