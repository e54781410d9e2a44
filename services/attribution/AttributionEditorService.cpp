/*
 * Turns events into log lines in place of SDK calls, so IsInitialized stays false even after Init.
 */
#include "services/attribution/AttributionEditorService.h"

#include "services/core/Development.h"

#include "core/Format.h"

#include <variant>

namespace Velnora::Orbelkit {

void AttributionEditorService::LogEvent(const std::string& eventName) {
    Development::Log("[Editor] LogEvent " + eventName);
}

void AttributionEditorService::LogEvent(const std::string&, const AnalyticsParameters& params) {
    std::string line = "[Editor] LogEvent params: ";
    for (const auto& [key, value] : params) {
        // Stays empty for a null value, which is therefore printed, while the base class drops it:
        // a null level and a score of 7 give "level=, score=7, ".
        std::string text;
        if (const auto* string = std::get_if<std::string>(&value)) {
            text = *string;
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            text = std::to_string(*number);
        }
        line += platform::FormatComposite("{0}={1}, ", key, text);
    }
    Development::Log(line);
}

void AttributionEditorService::Init(const std::string&, const std::string&) { LogEvent("af_open_session"); }

void AttributionEditorService::TrackerCallbacks() { LogEvent("af_editor_conversion"); }

}  // namespace Velnora::Orbelkit
