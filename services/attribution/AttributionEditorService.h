// The attribution service of the desktop editors: it never touches the attribution SDK and only logs
// the events it is given.
#pragma once

#include "services/attribution/AttributionService.h"

namespace Velnora::Orbelkit {

class AttributionEditorService : public AttributionService {
    RW_TYPE_NAME("Velnora.Orbelkit.AttributionEditorService");

public:
    // Logs "[Editor] LogEvent " and the name.
    void LogEvent(const std::string& eventName) override;
    // Logs "[Editor] LogEvent params: " and every entry as "key=value, "; the name is not logged.
    void LogEvent(const std::string& eventName, const AnalyticsParameters& params) override;
    // Only logs the opening event.
    void Init(const std::string& devKey, const std::string& appId) override;
    void TrackerCallbacks() override;
};

}  // namespace Velnora::Orbelkit
