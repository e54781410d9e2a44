// The type registry: from a type name as documents spell it ("Rillway.GameConfig") to a factory and
// the described fields, for components and data assets alike.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Object.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace platform {

class Component;

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Object>()> create;
    // Reads the document members other than the reserved ones (an unknown member is an error), then
    // runs the type's range checks.
    std::function<void(Object&, const Json&, ReadContext&, std::initializer_list<std::string_view>)> read;
    std::function<void(const Object&, Object&, const CloneContext&)> copy;
};

template <typename T>
concept DescribedType = requires(StructFields<T>& fields) { T::Describe(fields); };

class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registers T under T::TypeName; registering again is harmless.
    template <typename T>
        requires NamedType<T> && std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>
    const TypeInfo& Register() {
        if (const TypeInfo* known = Find(std::type_index(typeid(T)))) return *known;
        TypeInfo info;
        info.name = std::string(T::TypeName);
        info.type = typeid(T);
        info.isComponent = std::is_base_of_v<Component, T>;
        info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        info.read = [](Object& object, const Json& value, ReadContext& context,
                       std::initializer_list<std::string_view> reserved) {
            if constexpr (DescribedType<T>) {
                StructFields<T>::Of().ReadObject(value, static_cast<T&>(object), context, reserved);
            } else {
                StructFields<T> none;
                none.ReadObject(value, static_cast<T&>(object), context, reserved);
            }
            if constexpr (CheckedFields<T>) {
                FieldChecks checks(context);
                static_cast<const T&>(object).CheckFields(checks);
            }
        };
        info.copy = [](const Object& source, Object& target, const CloneContext& clones) {
            if constexpr (DescribedType<T>) {
                StructFields<T>::Of().CopyAll(static_cast<const T&>(source), static_cast<T&>(target), clones);
            }
        };
        return Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    const TypeInfo& Add(TypeInfo info);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

}  // namespace platform
