/*
 * Resolves a class name to its registry entry, trying one named module, or the core module and
 * then the rest in load order.
 */
#include "services/core/Utils.h"

namespace Velnora::Orbelkit {
namespace {

const ServiceClass* LastNamed(const CodeModule& module, std::string_view className) {
    const ServiceClass* found = nullptr;
    for (const auto& type : module.Classes()) {
        // No early exit: a later class of the same full name replaces an earlier one.
        if (type.fullName == className) found = &type;
    }
    return found;
}

const CodeModule* ModuleNamed(std::string_view name) {
    for (const auto& module : ServiceRegistry::Loaded().Modules()) {
        if (module->Name() == name) return module.get();
    }
    return nullptr;
}

}  // namespace

const ServiceClass* Utils::FindClass(std::string_view assemblyName, std::string_view className) {
    if (!assemblyName.empty()) {
        const CodeModule* module = ModuleNamed(assemblyName);
        // A named module settles the search: a miss there returns null with no fallback to other
        // modules.
        return module ? LastNamed(*module, className) : nullptr;
    }
    if (const CodeModule* core = ModuleNamed(kCoreModule)) {
        if (const ServiceClass* found = LastNamed(*core, className)) return found;
    }
    for (const auto& module : ServiceRegistry::Loaded().Modules()) {
        if (const ServiceClass* found = LastNamed(*module, className)) return found;
    }
    return nullptr;
}

}  // namespace Velnora::Orbelkit
