// The store events: a click, an impression, a purchase and a failed purchase.
#pragma once

#include "services/analytics/IAPContext.h"

namespace Velnora::Orbelkit {

class IIAPAnalytics {
public:
    virtual ~IIAPAnalytics() = default;
    virtual IAPContext& Context() = 0;
    virtual void IAPClick() = 0;
    virtual void IAPImpression() = 0;
    virtual void IAPPurchased() = 0;
    virtual void IAPFailed() = 0;
};

}  // namespace Velnora::Orbelkit
