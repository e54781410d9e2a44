// The base of the attribution services, one per platform: started from the "vantrace" configuration
// asset, it is the analytics sink of the whole SDK and passes every event on to the attribution SDK,
// its parameters as strings with the null ones left out. The SDK's conversion callbacks only go to
// its debug log.
#pragma once

#include "services/attribution/AttributionConfiguration.h"
#include "services/attribution/IAttributionService.h"
#include "services/core/IStartup.h"
#include "services/core/ServiceMarks.h"

#include "attribution/AttributionSdk.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Velnora::Orbelkit {

class AttributionService : public platform::Behaviour,
                           public IAttributionService,
                           public IStartup,
                           public platform::ConversionListener {
    RW_TYPE_NAME("Velnora.Orbelkit.AttributionService");

public:
    static inline const ServiceConfigurationAttribute ServiceConfiguration{"vantrace", typeid(AttributionConfiguration)};

    // The SDK's callbacks.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    // An event with the one value "af_count" = "1".
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const AnalyticsParameters& params) override;
    void Startup() override;
    void Init(const std::string& devKey, const std::string& appId) override = 0;
    void TrackerCallbacks() override = 0;
    ServiceStatus GetStatus() override { return _serviceStatus; }

    const AttributionConfiguration* Configuration() const { return configuration.Get(); }
    bool IsInitialized = false;

protected:
    // Initialises and starts the attribution SDK with this service as its receiver.
    void StartSdk(const std::string& devKey, const std::string& appId);

    platform::Ref<AttributionConfiguration> configuration;
    ServiceStatus _serviceStatus = ServiceStatus::None;
};

}  // namespace Velnora::Orbelkit
