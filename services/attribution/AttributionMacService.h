// The attribution service of the macOS editor: it logs the events and leaves the SDK alone.
#pragma once

#include "services/attribution/AttributionEditorService.h"

namespace Velnora::Orbelkit {

class AttributionMacService : public AttributionEditorService {
    RW_TYPE_NAME("Velnora.Orbelkit.AttributionMacService");

public:
    static inline const InjectServiceAttribute InjectService{.TargetPlatform = 0, .Package = "VelnoraVantraces"};
    static inline const StartupServiceAttribute StartupService{};

    std::string_view RegisteredTypeName() const override { return TypeName; }
};

}  // namespace Velnora::Orbelkit
