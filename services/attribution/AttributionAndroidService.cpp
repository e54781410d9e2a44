/*
 * Starts the SDK before logging the opening event, because LogEvent sends straight to that SDK.
 */
#include "services/attribution/AttributionAndroidService.h"

namespace Velnora::Orbelkit {

void AttributionAndroidService::Init(const std::string& devKey, const std::string& appId) {
    StartSdk(devKey, appId);
    LogEvent("af_open_session");
}

void AttributionAndroidService::TrackerCallbacks() { LogEvent("af_android_conversion"); }

}  // namespace Velnora::Orbelkit
