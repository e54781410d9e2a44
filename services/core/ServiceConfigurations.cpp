/*
 * Decides whether a package is switched on, and turns the switch list's JSON into the entries that
 * decide it. Parsing is strict: an unknown key or a wrong type ends in an AssetError and no list
 * is returned. Lookup is lenient: a name that is not found counts as on.
 */
#include "services/core/ServiceConfigurations.h"

#include "assets/AssetError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Velnora::Orbelkit {
namespace {

// The sizes are compared first because this form of std::equal reads b as far as a reaches. The
// casts are needed since std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool ServiceConfigurations::IsEnable(std::string_view serviceName) const {
    if (serviceName.empty()) return true;
    for (const auto& config : configs) {
        if (EqualsIgnoringCase(config.name, serviceName)) return config.enable;
    }
    return true;
}

ServiceConfigurations ServiceConfigurations::Parse(std::string_view text, const std::string& file) {
    ServiceConfigurations result;
    // Also true for zero-length text, so empty and blank files both give the empty list instead of
    // a syntax error.
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
        return result;
    }
    // The false turns parse exceptions off; bad syntax yields a discarded value, reported below
    // with the file's name.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) throw platform::AssetError(file, "", "not valid JSON");
    if (!document.is_object()) throw platform::AssetError(file, "", "expected an object with \"configs\"");
    for (const auto& [key, value] : document.items()) {
        if (key != "configs") throw platform::AssetError(file, key, "unknown field");
    }
    if (!document.contains("configs") || document["configs"].is_null()) return result;
    const auto& configs = document["configs"];
    if (!configs.is_array()) throw platform::AssetError(file, "configs", "expected an array");
    for (std::size_t i = 0; i < configs.size(); ++i) {
        // Gives errors an exact path: a non-string name in the second entry is reported at
        // configs[1].name.
        const std::string field = "configs[" + std::to_string(i) + "]";
        const auto& entry = configs[i];
        if (!entry.is_object()) throw platform::AssetError(file, field, "expected an object with \"name\" and \"enable\"");
        ServiceConfiguration config;
        for (const auto& [key, value] : entry.items()) {
            if (key == "name") {
                if (!value.is_string()) throw platform::AssetError(file, field + ".name", "expected a string");
                config.name = value.get<std::string>();
            } else if (key == "enable") {
                if (!value.is_boolean()) throw platform::AssetError(file, field + ".enable", "expected true or false");
                config.enable = value.get<bool>();
            } else {
                throw platform::AssetError(file, field + "." + key, "unknown field");
            }
        }
        if (!entry.contains("name")) throw platform::AssetError(file, field + ".name", "an entry needs a name");
        result.configs.push_back(std::move(config));
    }
    return result;
}

}  // namespace Velnora::Orbelkit
