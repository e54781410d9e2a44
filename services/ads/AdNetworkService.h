// Starts the ad-mediation SDK with the keys of the "admesh" configuration asset, and tells it when the
// application pauses and resumes.
#pragma once

#include "services/ads/AdNetworkConfiguration.h"
#include "services/core/IStartup.h"
#include "services/core/IStatefulService.h"
#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Velnora::Orbelkit {

// Startup does the work: it fetches the configuration, starts the SDK and settles the status; the
// accessors only report what it left behind.
class AdNetworkService : public platform::Behaviour, public IStartup, public IStatefulService {
    RW_TYPE_NAME("Velnora.Orbelkit.AdNetworkService");

public:
    static inline const InjectServiceAttribute InjectService{.Package = "VelnoraAdmesh"};
    static inline const StartupServiceAttribute StartupService{};
    // Ties the service to the asset's name and the type it is read as; Startup asks for the same
    // type.
    static inline const ServiceConfigurationAttribute ServiceConfiguration{"admesh", typeid(AdNetworkConfiguration)};

    std::string_view RegisteredTypeName() const override { return TypeName; }

    void Startup() override;
    ServiceStatus GetStatus() override { return _serviceStatus; }
    const AdNetworkConfiguration* Configuration() const { return configuration.Get(); }

protected:
    void OnApplicationPause(bool paused) override;

private:
    // Empty until Startup finds the asset.
    platform::Ref<AdNetworkConfiguration> configuration;
    // None before Startup, then Available, or Unvailable when there is no configuration.
    ServiceStatus _serviceStatus = ServiceStatus::None;
};

}  // namespace Velnora::Orbelkit
