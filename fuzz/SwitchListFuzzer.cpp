// The services' switch list on any text: it parses into a list or fails with an AssetError naming the
// file; a list that parses answers for any package name, and the first entry of a name decides.
#include "FuzzSupport.h"

#include "assets/AssetError.h"
#include "services/core/ServiceConfigurations.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Velnora::Orbelkit::ServiceConfigurations list;
    try {
        list = Velnora::Orbelkit::ServiceConfigurations::Parse(text, "ServiceConfigurations.json");
    } catch (const platform::AssetError& error) {
        fuzz_support::Expect(error.File() == "ServiceConfigurations.json", "the error names the switch list's file");
        return 0;
    }
    fuzz_support::Expect(list.IsEnable(""), "a service of no package is always on");
    fuzz_support::Expect(list.IsEnable("NoSuchPackageAnywhere"), "a package the list does not name is on");
    for (const auto& config : list.configs) {
        for (const auto& first : list.configs) {
            if (first.name.size() != config.name.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < first.name.size() && same; ++i) {
                same = std::tolower(static_cast<unsigned char>(first.name[i])) ==
                       std::tolower(static_cast<unsigned char>(config.name[i]));
            }
            if (!same) continue;
            if (!config.name.empty()) fuzz_support::Expect(list.IsEnable(config.name) == first.enable, "the first entry of a name decides");
            break;
        }
    }
    return 0;
}
