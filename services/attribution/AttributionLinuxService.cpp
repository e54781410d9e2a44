/*
 * The opening event follows StartSdk because LogEvent hands it directly to the SDK started there.
 */
#include "services/attribution/AttributionLinuxService.h"

namespace Velnora::Orbelkit {

void AttributionLinuxService::Init(const std::string& devKey, const std::string& appId) {
    StartSdk(devKey, appId);
    LogEvent("af_open_session");
}

void AttributionLinuxService::TrackerCallbacks() { LogEvent("af_linux_conversion"); }

}  // namespace Velnora::Orbelkit
