/*
 * Brings the SDK up first and then logs the opening event, which LogEvent sends directly to it.
 */
#include "services/attribution/AttributionIosService.h"

namespace Velnora::Orbelkit {

void AttributionIosService::Init(const std::string& devKey, const std::string& appId) {
    StartSdk(devKey, appId);
    LogEvent("af_open_session");
}

void AttributionIosService::TrackerCallbacks() { LogEvent("af_ios_conversion"); }

}  // namespace Velnora::Orbelkit
