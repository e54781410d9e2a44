// Component lookups by a per-type id instead of casts. Every concrete component class gets a small
// number the first time one of its components is looked at; every class a lookup asks for (a concrete
// class, a base such as Behaviour, or an interface) keeps a table saying, by that number, whether the
// concrete class is one of it. A lookup is then a table read; only the first meeting of two classes
// casts.
#pragma once

#include "scene/Component.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

namespace detail {
// The number of a concrete component class (from 1), handed out on first use.
std::uint32_t ComponentTypeNumber(const std::type_info& type);

template <typename T>
struct ComponentTypeTable {
    // By concrete class number: 0 not known yet, 1 is a T, 2 is not.
    static inline std::vector<std::uint8_t> matches;
};
}  // namespace detail

// The component as a T, or null when it is not one. T may be a component class or an interface.
template <typename T>
T* ComponentAs(Component* component) {
    std::uint32_t number = component->_typeNumber;
    if (number == 0) number = component->_typeNumber = detail::ComponentTypeNumber(typeid(*component));
    std::vector<std::uint8_t>& matches = detail::ComponentTypeTable<std::remove_cv_t<T>>::matches;
    if (number >= matches.size()) matches.resize(number + 1, 0);
    std::uint8_t& match = matches[number];
    if (match == 0) match = dynamic_cast<T*>(component) ? 1 : 2;
    if (match == 2) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);  // an interface: the cast finds where it lies
    }
}

template <typename T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<const T>(const_cast<Component*>(component));
}

}  // namespace platform
