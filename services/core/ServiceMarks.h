// The three marks a service class carries: registration (how and where the bootstrap creates it),
// start-up (the bootstrap calls its Startup) and configuration (the data asset it is set up from).
// A class declares a mark as a static member of that name; a subclass that declares none carries its
// base class's, as name lookup finds it.
#pragma once

#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Velnora::Orbelkit {

// Declared as `static inline const InjectServiceAttribute InjectService{...};`.
struct InjectServiceAttribute {
    int Order = 0;                       // creation order key; lower first
    bool IsBehaviour = false;            // obsolete; never read
    int TargetPlatform = -1;             // the only platform it is created on; -1: every platform
    bool SingleOnTop = false;            // never read
    bool Enable = true;                  // false: never created
    std::string_view Package = {};       // looked up in the switch list; empty: always on
    std::string_view SceneObjectName = {};  // the host object's name; empty: the class's short name
};

// Declared as `static inline const StartupServiceAttribute StartupService{};`.
struct StartupServiceAttribute {};

// Declared as `static inline const ServiceConfigurationAttribute ServiceConfiguration{...};`.
struct ServiceConfigurationAttribute {
    std::string_view Name = {};                 // the configuration asset's resource name
    std::type_index Type = typeid(void);        // the configuration asset's class
};

template <typename T>
concept HasInjectService = requires {
    { T::InjectService } -> std::convertible_to<const InjectServiceAttribute&>;
};
template <typename T>
concept HasStartupService = requires {
    { T::StartupService } -> std::convertible_to<const StartupServiceAttribute&>;
};
template <typename T>
concept HasServiceConfiguration = requires {
    { T::ServiceConfiguration } -> std::convertible_to<const ServiceConfigurationAttribute&>;
};

}  // namespace Velnora::Orbelkit
