// How far a service got with its start-up.
#pragma once

#include <string_view>

namespace Velnora::Orbelkit {

// Names the stages of a service's start-up and turns each into the text of its enumerator.
enum class ServiceStatus : int { None = 0, Initializing = 1, Available = 2, Unvailable = 3 };

constexpr std::string_view ToString(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::None: return "None";
        case ServiceStatus::Initializing: return "Initializing";
        case ServiceStatus::Available: return "Available";
        case ServiceStatus::Unvailable: return "Unvailable";
    }
    // Reached only by a value cast from outside 0 to 3, such as 7.
    return "None";
}

}  // namespace Velnora::Orbelkit
