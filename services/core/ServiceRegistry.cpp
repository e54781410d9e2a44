/*
 * Holds the process-wide list of modules that AddModule fills, and resolves a C++ type or an
 * object to the first matching class in load order.
 */
#include "services/core/ServiceRegistry.h"

#include <stdexcept>

namespace Velnora::Orbelkit {

std::string_view ShortName(std::string_view fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

ServiceRegistry& ServiceRegistry::Loaded() {
    static ServiceRegistry registry;
    return registry;
}

CodeModule& ServiceRegistry::AddModule(std::string name) {
    for (const auto& module : _modules) {
        if (module->Name() == name) throw std::invalid_argument("the code module \"" + name + "\" is loaded already");
    }
    // Each module has its own heap allocation, so the returned reference survives growth of the
    // vector and lasts until Clear.
    _modules.push_back(std::make_unique<CodeModule>(std::move(name)));
    return *_modules.back();
}

const ServiceClass* ServiceRegistry::Find(std::type_index type) const {
    for (const auto& module : _modules) {
        for (const auto& candidate : module->Classes()) {
            if (candidate.type == type) return &candidate;
        }
    }
    return nullptr;
}

const ServiceClass* ServiceRegistry::ClassOf(const platform::Object& object) const {
    // Only the exact dynamic type matches: a registered base class is not found for an object of
    // an unregistered derived class.
    return Find(std::type_index(typeid(object)));
}

}  // namespace Velnora::Orbelkit
