/*
 * Walks the bootstrap's services, copies their names and states into JSON, then adds the ad
 * manager's counters.
 */
#include "ServicesReport.h"

#include "services/core/Bootstrap.h"
#include "services/core/IStatefulService.h"
#include "services/core/ServiceRegistry.h"
#include "songs/AdsManager.h"

#include <string>

namespace {

// Tries the service registry's class name first, then the shortened registered type name. The last
// resort is the C++ runtime's own type name, whose spelling depends on the compiler.
std::string ShortClassName(const platform::Object& service) {
    using Velnora::Orbelkit::ServiceRegistry;
    if (const auto* type = ServiceRegistry::Loaded().ClassOf(service)) return type->name;
    if (auto name = service.RegisteredTypeName(); !name.empty()) return std::string(Velnora::Orbelkit::ShortName(name));
    return typeid(service).name();
}

}  // namespace

void ReportServices(nlohmann::json& report) {
    nlohmann::json services = nlohmann::json::array();
    if (auto* bootstrap = Velnora::Orbelkit::Bootstrap::Instance()) {
        for (const auto& entry : bootstrap->Services()) {
            platform::Object* service = entry.Get();
            // Empty entries are skipped, so the list can be shorter than the bootstrap's.
            if (!service) continue;
            // Stays null for a service that is not stateful.
            nlohmann::json status = nullptr;
            if (auto* stateful = dynamic_cast<Velnora::Orbelkit::IStatefulService*>(service)) {
                status = std::string(Velnora::Orbelkit::ToString(stateful->GetStatus()));
            }
            services.push_back({{"name", ShortClassName(*service)}, {"status", status}});
        }
    }
    report["services"] = services;
    const auto& counts = Lyrant::AdsManager::Stats();
    report["ads"] = {{"requests", counts.requests},
                     {"shows", counts.shows},
                     {"rewards", counts.rewards},
                     {"failures", counts.failures}};
}
