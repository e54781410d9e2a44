// The analytics sink: events without parameters, and events with an ordered map of parameters whose
// values are strings (possibly null) or 32-bit integers. Every analytics event of the SDK goes to the
// first service that implements it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Velnora::Orbelkit {

// A parameter's value: null (std::monostate), a string or a 32-bit integer.
using AnalyticsValue = std::variant<std::monostate, std::string, std::int32_t>;
// Parameters in insertion order.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// A string property's value: null when it holds none.
inline AnalyticsValue ValueOf(const std::optional<std::string>& text) {
    return text ? AnalyticsValue(*text) : AnalyticsValue(std::monostate{});
}
inline AnalyticsValue ValueOf(std::int32_t number) { return AnalyticsValue(number); }

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& params) = 0;
};

}  // namespace Velnora::Orbelkit
