// The namespace-qualified name of a type, as data files and logs spell it ("Halcor.HRandom").
// A type declares it once with RW_TYPE_NAME inside its class body.
#pragma once

#include <concepts>
#include <string_view>

#define RW_TYPE_NAME(qualifiedName) \
public:                             \
    static constexpr std::string_view TypeName = qualifiedName

namespace platform {

template <typename T>
concept NamedType = requires {
    { T::TypeName } -> std::convertible_to<std::string_view>;
};

template <NamedType T>
constexpr std::string_view TypeNameOf() {
    return T::TypeName;
}

}  // namespace platform
