// The switch list of the service packages, shipped as the JSON text resource "ServiceConfigurations":
// {"configs": [{"name": "VelnoraAdmesh", "enable": false}, ...]}. A package the list does not name is
// switched on; an entry without "enable" switches its package off; names match ignoring case, and the
// first entry of a name decides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Velnora::Orbelkit {

struct ServiceConfiguration {
    std::string name;
    bool enable = false;
};

struct ServiceConfigurations {
    static constexpr const char* kResource = "ServiceConfigurations";

    std::vector<ServiceConfiguration> configs;

    bool IsEnable(std::string_view serviceName) const;

    // Reads the resource's text. Empty text is an empty list; text that is not valid JSON or does not
    // have the shape above throws platform::AssetError naming `file` and the field.
    static ServiceConfigurations Parse(std::string_view text, const std::string& file);
};

}  // namespace Velnora::Orbelkit
