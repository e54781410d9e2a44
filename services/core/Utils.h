// Type look-ups over the loaded code modules: the classes that carry a mark, found lazily one at a
// time in module load order and declaration order, and a class by its name.
#pragma once

#include "services/core/ServiceRegistry.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace Velnora::Orbelkit {

// The classes carrying mark `Mark`, declared or inherited, of the modules named `moduleName` or whose
// names begin with "Velnora". Each step of an iterator finds the next one.
template <typename Mark>
class MarkedClasses {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = const ServiceClass*;
        using difference_type = std::ptrdiff_t;
        using pointer = const ServiceClass* const*;
        using reference = const ServiceClass*;

        iterator() = default;
        iterator(const ServiceRegistry* registry, std::string_view moduleName)
            : _registry(registry), _moduleName(moduleName) {
            Settle();
        }
        const ServiceClass* operator*() const { return &Current(); }
        iterator& operator++() {
            ++_class;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const {
            return AtEnd() == other.AtEnd() && (AtEnd() || (_module == other._module && _class == other._class));
        }

    private:
        bool AtEnd() const { return !_registry || _module >= _registry->Modules().size(); }
        const ServiceClass& Current() const { return _registry->Modules()[_module]->Classes()[_class]; }
        bool Taken(const CodeModule& module) const {
            return module.Name() == _moduleName || std::string_view(module.Name()).starts_with("Velnora");
        }
        // Moves on to the next marked class of a taken module, from where it stands.
        void Settle() {
            while (!AtEnd()) {
                const CodeModule& module = *_registry->Modules()[_module];
                if (Taken(module)) {
                    for (; _class < module.Classes().size(); ++_class) {
                        if (GetMark<Mark>(module.Classes()[_class])) return;
                    }
                }
                ++_module;
                _class = 0;
            }
        }

        const ServiceRegistry* _registry = nullptr;
        std::string _moduleName;
        std::size_t _module = 0;
        std::size_t _class = 0;
    };

    MarkedClasses(const ServiceRegistry& registry, std::string moduleName)
        : _registry(&registry), _moduleName(std::move(moduleName)) {}
    iterator begin() const { return iterator(_registry, _moduleName); }
    iterator end() const { return iterator(); }

private:
    const ServiceRegistry* _registry;
    std::string _moduleName;
};

class Utils {
public:
    // The name of the game's own code module.
    static constexpr const char* kGameModule = "Rillway";
    // The SDK's core module, where unqualified names are looked up first.
    static constexpr const char* kCoreModule = "Velnora.Core";

    template <typename Mark>
    static MarkedClasses<Mark> FindTypesWithAttribute(std::string assemblyName = kGameModule) {
        return MarkedClasses<Mark>(ServiceRegistry::Loaded(), std::move(assemblyName));
    }

    // A class by its full name ("Velnora.Orbelkit.AdsContext"): in the module `assemblyName` when one
    // is named, else in the core module, then in the first module that has one (its last of that
    // name). Null when there is none.
    static const ServiceClass* FindClass(std::string_view assemblyName, std::string_view className);
};

}  // namespace Velnora::Orbelkit
