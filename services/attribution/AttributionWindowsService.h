// The attribution service of the Windows editor: it logs the events and leaves the SDK alone.
#pragma once

#include "services/attribution/AttributionEditorService.h"

namespace Velnora::Orbelkit {

class AttributionWindowsService : public AttributionEditorService {
    RW_TYPE_NAME("Velnora.Orbelkit.AttributionWindowsService");

public:
    static inline const InjectServiceAttribute InjectService{.TargetPlatform = 7, .Package = "VelnoraVantraces"};
    static inline const StartupServiceAttribute StartupService{};

    std::string_view RegisteredTypeName() const override { return TypeName; }
};

}  // namespace Velnora::Orbelkit
