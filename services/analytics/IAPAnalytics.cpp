/*
 * Sends a store event with the four context values as they stand at the call, so the caller fills
 * the context first.
 */
#include "services/analytics/IAPAnalytics.h"

#include "services/core/Bootstrap.h"
#include "services/core/Development.h"
#include "services/core/IAnalytics.h"

namespace Velnora::Orbelkit {

// The sink is looked up for each event; one logged while there is none is lost, not kept for
// later.
void IAPAnalytics::LogEvent(const std::string& eventName) {
    IAnalytics* analytics = Bootstrap::GetService<IAnalytics>();
    if (!analytics) {
        Development::Log("Analytics Service is not available", LogType::Error);
        return;
    }
    analytics->LogEvent(eventName, {{"item_source", ValueOf(m_context.ItemSource)},
                                    {"screen", ValueOf(m_context.Screen)},
                                    {"order", ValueOf(m_context.Order)},
                                    {"package", ValueOf(m_context.Package)}});
}

}  // namespace Velnora::Orbelkit
