// The classes of the loaded code modules, in load order, each with its marks: the static table that
// stands in for reflection. The SDK's modules ("Velnora.Core", "Velnora.Vantrace", "Velnora.Admesh")
// and the game's own fill it at start-up, each listing its classes in declaration order.
#pragma once

#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "scene/Object.h"
#include "scene/SceneObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Velnora::Orbelkit {

struct ServiceClass {
    std::string fullName;  // "Velnora.Orbelkit.AdsContext"
    std::string name;      // "AdsContext"
    std::type_index type = typeid(void);
    bool isBehaviour = false;
    bool isAbstract = false;
    std::optional<InjectServiceAttribute> inject;
    bool startup = false;
    std::optional<ServiceConfigurationAttribute> configuration;
    // A plain class: a new instance. Empty for behaviours and abstract classes.
    std::function<std::unique_ptr<platform::Object>()> create;
    // A behaviour class: a new instance attached to `host` (its creation hooks run now).
    std::function<platform::Object&(platform::SceneObject& host)> attach;
    // Whether an object is an instance of this class or of a class derived from it.
    std::function<bool(const platform::Object&)> isInstance;
};

// The marks of a class, declared or inherited; null when it carries none.
template <typename Mark>
const Mark* GetMark(const ServiceClass& type);
template <>
inline const InjectServiceAttribute* GetMark<InjectServiceAttribute>(const ServiceClass& type) {
    return type.inject ? &*type.inject : nullptr;
}
template <>
inline const StartupServiceAttribute* GetMark<StartupServiceAttribute>(const ServiceClass& type) {
    static const StartupServiceAttribute mark;
    return type.startup ? &mark : nullptr;
}
template <>
inline const ServiceConfigurationAttribute* GetMark<ServiceConfigurationAttribute>(const ServiceClass& type) {
    return type.configuration ? &*type.configuration : nullptr;
}

// The short name of a qualified one ("Velnora.Orbelkit.AdsContext" → "AdsContext").
std::string_view ShortName(std::string_view fullName);

template <typename T>
ServiceClass DescribeClass() {
    static_assert(platform::NamedType<T>, "a service class declares its name with RW_TYPE_NAME");
    ServiceClass type;
    type.fullName = std::string(T::TypeName);
    type.name = std::string(ShortName(type.fullName));
    type.type = typeid(T);
    type.isBehaviour = std::is_base_of_v<platform::Behaviour, T>;
    type.isAbstract = std::is_abstract_v<T>;
    if constexpr (HasInjectService<T>) type.inject = T::InjectService;
    if constexpr (HasStartupService<T>) type.startup = true;
    if constexpr (HasServiceConfiguration<T>) type.configuration = T::ServiceConfiguration;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        if constexpr (std::is_base_of_v<platform::Behaviour, T>) {
            type.attach = [](platform::SceneObject& host) -> platform::Object& { return host.AddComponent<T>(); };
        } else {
            type.create = [] { return std::unique_ptr<platform::Object>(std::make_unique<T>()); };
        }
    }
    type.isInstance = [](const platform::Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    return type;
}

class CodeModule {
public:
    explicit CodeModule(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    const std::vector<ServiceClass>& Classes() const { return _classes; }

    // Lists the next class of the module.
    template <typename T>
    CodeModule& Add() {
        _classes.push_back(DescribeClass<T>());
        return *this;
    }
    CodeModule& Add(ServiceClass type) {
        _classes.push_back(std::move(type));
        return *this;
    }

private:
    std::string _name;
    std::vector<ServiceClass> _classes;
};

class ServiceRegistry {
public:
    // The modules loaded in this process.
    static ServiceRegistry& Loaded();

    // Appends a module; throws std::invalid_argument when one of that name is loaded already.
    CodeModule& AddModule(std::string name);
    const std::vector<std::unique_ptr<CodeModule>>& Modules() const { return _modules; }
    // The class registered for a C++ type, in any module; null when none.
    const ServiceClass* Find(std::type_index type) const;
    template <typename T>
    const ServiceClass* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered class of an object's dynamic type; null when unregistered.
    const ServiceClass* ClassOf(const platform::Object& object) const;
    void Clear() { _modules.clear(); }

private:
    std::vector<std::unique_ptr<CodeModule>> _modules;
};

}  // namespace Velnora::Orbelkit
