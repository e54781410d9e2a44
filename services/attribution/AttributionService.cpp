/*
 * Starts attribution from its configuration and forwards events to the SDK. Startup loads and
 * checks the asset, then calls the platform's Init, which may call back into StartSdk, and finally
 * announces the resulting status. Both LogEvent overloads send to the current SDK without checking
 * that status.
 */
#include "services/attribution/AttributionService.h"

#include "services/core/Bootstrap.h"
#include "services/core/ConfigurationService.h"
#include "services/core/Development.h"

#include "assets/AssetError.h"
#include "attribution/HttpsPoster.h"

#include <variant>

namespace Velnora::Orbelkit {

void AttributionConfiguration::Validate(const std::string& file) const {
    if (!endpoint.empty() && !platform::HttpsPoster::IsHttps(endpoint)) {
        throw platform::AssetError(file, "endpoint", "expected an https address (or nothing)");
    }
}

void AttributionService::Startup() {
    configuration = ConfigurationService::GetConfiguration<AttributionService, AttributionConfiguration>();
    if (configuration) {
        // Runs before Init, so a bad endpoint throws with "vantrace.json" in the error before the
        // SDK is touched; the status is then neither changed nor announced.
        configuration->Validate(std::string(ServiceConfiguration.Name) + ".json");
        Init(configuration->devKey, configuration->appId);
        _serviceStatus = ServiceStatus::Available;
    } else {
        _serviceStatus = ServiceStatus::Unvailable;
        Development::Log("Vantrace initializing is failed. Configuration not found.", LogType::Error);
    }
    // Reached with or without a configuration, and after the status is set, so the receiver can
    // read the outcome.
    Bootstrap::OnServiceUpdate(*this);
}

void AttributionService::StartSdk(const std::string& devKey, const std::string& appId) {
    auto& sdk = platform::AttributionSdk::Current();
    // Set ahead of initialisation and start, so the endpoint is in place before the first event.
    // The null check covers an Init call made without Startup.
    if (configuration && !configuration->endpoint.empty()) sdk.SetServerEndpoint(configuration->endpoint);
    // The SDK receives this object as its listener for the conversion callbacks below.
    sdk.InitSdk(devKey, appId, this);
    sdk.StartSdk();
    IsInitialized = true;
}

void AttributionService::LogEvent(const std::string& eventName) {
    platform::AttributionSdk::Current().SendEvent(eventName, {{"af_count", "1"}});
}

// Converts values to text: a null level and a score of 7 become the single pair "score" = "7",
// since a null matches neither branch.
void AttributionService::LogEvent(const std::string& eventName, const AnalyticsParameters& params) {
    platform::AttributionValues values;
    values.reserve(params.size());
    for (const auto& [key, value] : params) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            values.emplace_back(key, *text);
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            values.emplace_back(key, std::to_string(*number));
        }
    }
    platform::AttributionSdk::Current().SendEvent(eventName, values);
}

void AttributionService::onConversionDataSuccess(const std::string& conversionData) {
    platform::AttributionSdk::Current().DebugLog("onConversionDataSuccess " + conversionData);
}

void AttributionService::onConversionDataFail(const std::string& error) {
    platform::AttributionSdk::Current().DebugLog("onConversionDataFail " + error);
}

void AttributionService::onAppOpenAttribution(const std::string& attributionData) {
    platform::AttributionSdk::Current().DebugLog("onAppOpenAttribution " + attributionData);
}

void AttributionService::onAppOpenAttributionFailure(const std::string& error) {
    platform::AttributionSdk::Current().DebugLog("onAppOpenAttributionFailure " + error);
}

}  // namespace Velnora::Orbelkit
