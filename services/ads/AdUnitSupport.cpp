/*
 * Looks up the services the ad units share anew on each call, and checks that there is a bootstrap
 * before asking it for one.
 */
#include "services/ads/AdUnitSupport.h"

#include "services/core/Bootstrap.h"

namespace Velnora::Orbelkit::AdUnitSupport {

void Log(const std::string& text, LogType type) {
    if (!Bootstrap::Instance()) return;
    if (IDebug* debug = Bootstrap::GetService<IDebug>()) debug->WriteLog(text, type);
}

IAnalytics* Analytics() { return Bootstrap::Instance() ? Bootstrap::GetService<IAnalytics>() : nullptr; }

// The fallback comes back by reference, so it must outlive the caller's use of the result.
AdsContext& Context(AdsContext& fallback) {
    if (Bootstrap::Instance()) {
        if (AdsContext* shared = Bootstrap::GetService<AdsContext>()) return *shared;
    }
    return fallback;
}

void ReportHandlerError(const std::exception& error) {
    Log(std::string("Ads Analytics error: ") + error.what(), LogType::Error);
}

}  // namespace Velnora::Orbelkit::AdUnitSupport
