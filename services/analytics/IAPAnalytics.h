// The store analytics: each event carries the store context's four values. It is not a registered
// service: a game that sells things creates it itself.
#pragma once

#include "services/analytics/IIAPAnalytics.h"

#include "core/TypeName.h"
#include "scene/Object.h"

#include <string>

namespace Velnora::Orbelkit {

class IAPAnalytics : public platform::Object, public IIAPAnalytics {
    RW_TYPE_NAME("Velnora.Orbelkit.IAPAnalytics");

public:
    static constexpr const char* EVENT_IAP_CLICK = "iap_click";
    static constexpr const char* EVENT_IAP_IMPRESSION = "iap_impression";
    static constexpr const char* EVENT_IAP_PURCHASED = "iap_purchased";
    static constexpr const char* EVENT_IAP_FAILED = "iap_purchased_fail";

    IAPContext& Context() override { return m_context; }
    void IAPClick() override { LogEvent(EVENT_IAP_CLICK); }
    void IAPImpression() override { LogEvent(EVENT_IAP_IMPRESSION); }
    void IAPPurchased() override { LogEvent(EVENT_IAP_PURCHASED); }
    void IAPFailed() override { LogEvent(EVENT_IAP_FAILED); }

    // Sends with "item_source", "screen", "order", "package"; without an analytics sink, logs an
    // error and sends nothing.
    void LogEvent(const std::string& eventName);

private:
    IAPContext m_context;
};

}  // namespace Velnora::Orbelkit
