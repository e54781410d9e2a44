/*
 * Brings the ad-mediation SDK up from a configuration asset, records the outcome as the service's
 * status and passes application pauses on.
 */
#include "services/ads/AdNetworkService.h"

#include "services/core/Bootstrap.h"
#include "services/core/ConfigurationService.h"
#include "services/core/Development.h"

#include "ads/AdMediation.h"

namespace Velnora::Orbelkit {

void AdNetworkService::Startup() {
    configuration = ConfigurationService::GetConfiguration<AdNetworkService, AdNetworkConfiguration>();
    if (!configuration) {
        Development::Log("Missing configuration, Admesh initliazing is failed.", LogType::Error);
        _serviceStatus = ServiceStatus::Unvailable;
        return;
    }
    auto& sdk = platform::AdMediation::Current();
    // Consent and adapter debugging are set ahead of Init, so they are in place when the SDK
    // starts with the key and its four ad formats.
    sdk.SetConsent(true);
    if (configuration->debugAdapters) sdk.SetAdaptersDebug(true);
    sdk.Init(configuration->GetKey(), {"rewardedvideo", "interstitial", "offerwall", "banner"});
    if (configuration->validIntegration) sdk.ValidateIntegration();
    // Set before the update goes out, so whoever reads GetStatus in response sees Available.
    _serviceStatus = ServiceStatus::Available;
    Bootstrap::OnServiceUpdate(*this);
}

void AdNetworkService::OnApplicationPause(bool paused) {
    if (platform::AdMediation::HasCurrent()) platform::AdMediation::Current().OnApplicationPause(paused);
}

}  // namespace Velnora::Orbelkit
