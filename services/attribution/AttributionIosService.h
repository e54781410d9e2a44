// The attribution service of the iPhone player: it starts the attribution SDK and sends it every event.
// The SDK addresses its callbacks to the host object "VantraceObject".
#pragma once

#include "services/attribution/AttributionService.h"

namespace Velnora::Orbelkit {

class AttributionIosService : public AttributionService {
    RW_TYPE_NAME("Velnora.Orbelkit.AttributionIosService");

public:
    static inline const InjectServiceAttribute InjectService{.TargetPlatform = 8, .Package = "VelnoraVantraces", .SceneObjectName = "VantraceObject"};
    static inline const StartupServiceAttribute StartupService{};

    std::string_view RegisteredTypeName() const override { return TypeName; }

    void Init(const std::string& devKey, const std::string& appId) override;
    void TrackerCallbacks() override;
};

}  // namespace Velnora::Orbelkit
