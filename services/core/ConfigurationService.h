// Loads a service's configuration data asset: the resource its class's configuration mark names,
// read from the packaged resources as the mark's asset class.
#pragma once

#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Object.h"

#include <string>
#include <string_view>

namespace Velnora::Orbelkit {

class ConfigurationService : public platform::Object {
    RW_TYPE_NAME("Velnora.Orbelkit.ConfigurationService");

public:
    static inline const InjectServiceAttribute InjectService{};

    // The configuration of service class T, as a C; null (after an error in the log) when the
    // resource is missing or holds another class, null without a log when T carries no mark. A
    // malformed resource throws platform::AssetError.
    template <typename T, typename C>
    static C* GetConfiguration() {
        if constexpr (HasServiceConfiguration<T>) {
            const std::string name(T::ServiceConfiguration.Name);
            C* configuration = dynamic_cast<C*>(Load(name));
            if (!configuration) ReportMissing(name);
            return configuration;
        } else {
            return nullptr;
        }
    }

private:
    static platform::Object* Load(const std::string& name);
    static void ReportMissing(const std::string& name);
};

}  // namespace Velnora::Orbelkit
