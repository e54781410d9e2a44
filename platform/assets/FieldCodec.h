// How one field type is read from a document and copied into a clone. Plain values are copied;
// references to objects inside a cloned hierarchy are redirected to the clone's own.
#pragma once

#include "assets/ReadContext.h"
#include "core/Color.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Object.h"
#include "scene/SceneObject.h"

#include <array>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The primary template has no body, so a field of a type without a specialisation fails to
// compile. Enable is the slot where the enable_if specialisations below switch themselves on or
// off.
template <typename T, typename Enable = void>
struct FieldCodec;

// Declared ahead because the concept below and the struct codec name it before its definition can
// appear.
template <typename S>
class StructFields;

// A plain struct with `static void Describe(StructFields<S>&)` is read field by field.
template <typename S>
concept DescribedStruct = requires(StructFields<S>& fields) { S::Describe(fields); };

// An enumeration may name its values with a free function `EnumNames(E)` returning pairs of
// {value, "Name"}; without one it is read as its number.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumNames(e); };

namespace detail {
std::string JsonTypeName(const Json& value);
// Gives nullptr for a JSON null only; a reference that cannot be found throws instead.
Object* ResolveReference(const Json& value, ReadContext& context, bool wantsSceneObject);
SceneObject* AsSceneObject(Object* object);  // a scene object, or a template's root
template <typename T>
std::string DisplayName() {
    // The typeid fallback is spelled differently by each compiler, which is acceptable because the
    // result only goes into error messages.
    if constexpr (NamedType<T>) {
        return std::string(T::TypeName);
    } else {
        return typeid(T).name();
    }
}
}  // namespace detail

// Deduces T from the target, so callers need not name the codec.
template <typename T>
void ReadField(const Json& value, T& target, ReadContext& context) {
    FieldCodec<T>::Read(value, target, context);
}

template <typename T>
void CopyField(const T& source, T& target, const CloneContext& clones) {
    FieldCodec<T>::Copy(source, target, clones);
}

// Values that are copied as they are.
template <typename T>
struct PlainCopy {
    // The clone map is ignored here, so a type that holds a reference to a scene object must not
    // derive from this: its copy would go on pointing into the original hierarchy.
    static void Copy(const T& source, T& target, const CloneContext&) { target = source; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void Read(const Json& value, bool& target, ReadContext& context) {
        // Numbers are not converted, so 0 and 1 are refused for a boolean field.
        if (!value.is_boolean()) context.Fail("expected true or false, got " + detail::JsonTypeName(value));
        target = value.get<bool>();
    }
};

namespace detail {
// A number that fits a float: finite and within the float range (1e308 is refused, not made infinite).
float ReadFloat(const Json& value, ReadContext& context);
double ReadDouble(const Json& value, ReadContext& context);
// A whole number within [low, high] (the range of the field's type).
long long ReadWholeNumber(const Json& value, long long low, unsigned long long high, ReadContext& context);
}  // namespace detail

// Covers the integer and floating-point types. bool counts as arithmetic too, but has its own
// codec above.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static void Read(const Json& value, T& target, ReadContext& context) {
        if constexpr (std::is_integral_v<T>) {
            // ReadWholeNumber returns a long long, which cannot hold the upper half of the
            // unsigned 64-bit range.
            static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>, "64-bit unsigned fields are not read");
            // The bounds are the limits of T itself, so the cast cannot change the value: a 16-bit
            // signed field takes 32767 and refuses 40000.
            target = static_cast<T>(detail::ReadWholeNumber(value, std::numeric_limits<T>::min(),
                                                            static_cast<unsigned long long>(std::numeric_limits<T>::max()),
                                                            context));
        } else if constexpr (std::is_same_v<T, float>) {
            target = detail::ReadFloat(value, context);
        } else {
            target = static_cast<T>(detail::ReadDouble(value, context));
        }
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void Read(const Json& value, std::string& target, ReadContext& context) {
        if (!value.is_string()) context.Fail("expected a string, got " + detail::JsonTypeName(value));
        target = value.get<std::string>();
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
    static void Read(const Json& value, T& target, ReadContext& context) {
        if constexpr (NamedEnum<T>) {
            if (value.is_string()) {
                std::string name = value.get<std::string>();
                // T{} serves only to select the EnumNames overload by its type; its value is not
                // used for the lookup.
                for (const auto& [enumValue, enumName] : EnumNames(T{})) {
                    if (name == enumName) {
                        target = enumValue;
                        return;
                    }
                }
                // Throws, so an unknown name never reaches the number check below. For an
                // enumeration without names, a string does fall through and is refused there.
                context.Fail("unknown value \"" + name + "\"");
            }
        }
        if (!value.is_number_integer()) context.Fail("expected an enumeration value, got " + detail::JsonTypeName(value));
        using Underlying = std::underlying_type_t<T>;
        // Checked against the underlying type first, so that a large number cannot wrap round to a
        // valid enumerator in the cast.
        const auto number = detail::ReadWholeNumber(value, std::numeric_limits<Underlying>::min(),
                                                    static_cast<unsigned long long>(std::numeric_limits<Underlying>::max()),
                                                    context);
        target = static_cast<T>(number);
        if constexpr (NamedEnum<T>) {
            // Fitting the underlying type is not enough for a named enumeration: with values 0, 1
            // and 2 listed, 7 is refused. Combined flags are refused too unless EnumNames lists
            // the combination.
            bool named = false;
            for (const auto& [enumValue, enumName] : EnumNames(T{})) named = named || enumValue == target;
            if (!named) context.Fail(std::to_string(number) + " is not one of the values of the field");
        }
    }
};

namespace detail {
// Writes N floats starting at out. The vector codecs pass the address of x, so their components
// must be adjacent floats in x, y, z, w order.
template <int N>
void ReadFloats(const Json& value, float* out, ReadContext& context) {
    if (!value.is_array() || value.size() != N) context.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        // Tested here so that the message describes the whole array; no index is pushed on the
        // field path for these elements.
        if (!value[i].is_number()) context.Fail("expected an array of " + std::to_string(N) + " numbers");
        out[i] = ReadFloat(value[i], context);
    }
}
}  // namespace detail

template <>
struct FieldCodec<vec2> : PlainCopy<vec2> {
    static void Read(const Json& value, vec2& target, ReadContext& context) { detail::ReadFloats<2>(value, &target.x, context); }
};
template <>
struct FieldCodec<vec3> : PlainCopy<vec3> {
    static void Read(const Json& value, vec3& target, ReadContext& context) { detail::ReadFloats<3>(value, &target.x, context); }
};
template <>
struct FieldCodec<vec4> : PlainCopy<vec4> {
    static void Read(const Json& value, vec4& target, ReadContext& context) { detail::ReadFloats<4>(value, &target.x, context); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<quat> : PlainCopy<quat> {
    static void Read(const Json& value, quat& target, ReadContext& context) {
        vec3 euler;
        // Exactly three angles are accepted, so a rotation written as four quaternion components
        // is an error.
        detail::ReadFloats<3>(value, &euler.x, context);
        target = EulerToRotation(euler);
    }
};
// Colours are [r, g, b] or [r, g, b, a] in [0, 1], or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void Read(const Json& value, Color& target, ReadContext& context);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& value, std::vector<T>& target, ReadContext& context) {
        if (!value.is_array()) context.Fail("expected an array, got " + detail::JsonTypeName(value));
        // Elements are read into a fresh vector, so they start from default values, not from what
        // target held. If one fails, the exception leaves target as it was.
        std::vector<T> result(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Adds the index to the field path while the element is read, so an error in the third
            // entry names [2].
            FieldScope scope(context, "[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(value[i], result[i], context);
        }
        target = std::move(result);
    }
    static void Copy(const std::vector<T>& source, std::vector<T>& target, const CloneContext& clones) {
        target.resize(source.size());
        // Goes element by element instead of assigning the vector, because elements may be
        // references, or structs containing them, that must be redirected to the clone.
        for (std::size_t i = 0; i < source.size(); ++i) FieldCodec<T>::Copy(source[i], target[i], clones);
    }
};

template <typename T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const Json& value, std::array<T, N>& target, ReadContext& context) {
        if (!value.is_array() || value.size() != N) context.Fail("expected an array of " + std::to_string(N) + " values");
        // Unlike the vector codec, this reads in place: struct elements keep the values of fields
        // the document leaves out, and a failure leaves the earlier elements already overwritten.
        for (std::size_t i = 0; i < N; ++i) {
            FieldScope scope(context, "[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(value[i], target[i], context);
        }
    }
    static void Copy(const std::array<T, N>& source, std::array<T, N>& target, const CloneContext& clones) {
        for (std::size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(source[i], target[i], clones);
    }
};

// References: null, {"object": "Path/In/Document"} or {"asset": "Path/In/Assets"}.
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& value, Ref<T>& target, ReadContext& context) {
        Object* object = detail::ResolveReference(value, context, std::is_same_v<T, SceneObject>);
        if (!object) {
            // A null in the document clears the reference, even one that had a default.
            target = nullptr;
            return;
        }
        target = ResolveAs(object, context);
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, const CloneContext& clones) {
        T* original = source.Get();
        // Resolve gives the clone for an object inside the copied hierarchy and the original for
        // anything else. A reference from Body to its child Ring therefore moves to the copied
        // Ring, while one to an asset stays shared. All clones must be mapped before fields are
        // copied, or a reference would keep pointing at the original.
        target = original ? dynamic_cast<T*>(clones.Resolve(original)) : nullptr;
    }

private:
    // Defined after StructFields, at the end of the file. It throws on a type mismatch, so its
    // result is never null.
    static T* ResolveAs(Object* object, ReadContext& context);
};

// Nested plain structs (tuning records such as a Config).
template <DescribedStruct S>
struct FieldCodec<S> {
    // Only declared here, since the bodies need the complete StructFields below.
    static void Read(const Json& value, S& target, ReadContext& context);
    static void Copy(const S& source, S& target, const CloneContext& clones);
};

// The fields of a described struct or object type, each with its document name.
template <typename S>
class StructFields {
public:
    // One field as a pair of plain function pointers plus the data they work on. The functions are
    // captureless lambdas, so they receive that data as their last argument on each call.
    struct Entry {
        std::string name;
        void (*read)(const Json&, S&, ReadContext&, const void* member);
        void (*copy)(const S&, S&, const CloneContext&, const void* member);
        // Shared, so copying an entry is cheap and the stored data lives as long as any copy.
        // Entries made by Inherit keep a whole base entry here, so only an entry's own read and
        // copy know how to interpret it.
        std::shared_ptr<void> member;  // the member pointer, type-erased
    };

    // Owner may be a base of S because the address of an inherited member, even written through S,
    // has the base's type. Returns the object itself so calls can be chained.
    template <typename Owner, typename T>
        requires std::is_base_of_v<Owner, S>
    StructFields& Field(std::string name, T Owner::*member) {
        using Member = T Owner::*;
        auto stored = std::make_shared<Member>(member);
        _entries.push_back(Entry{
            std::move(name),
            [](const Json& value, S& target, ReadContext& context, const void* m) {
                // Casts back to the exact member type stored above, then applies it to the target
                // to reach the field. The codec is chosen by T, so nested vectors, structs and
                // references work the same way.
                FieldCodec<T>::Read(value, target.*(*static_cast<const Member*>(m)), context);
            },
            [](const S& source, S& target, const CloneContext& clones, const void* m) {
                auto pointer = *static_cast<const Member*>(m);
                FieldCodec<T>::Copy(source.*pointer, target.*pointer, clones);
            },
            stored});
        return *this;
    }

    // Takes in every field of a described base class.
    template <typename Base>
        requires std::is_base_of_v<Base, S>
    StructFields& Inherit() {
        using BaseEntry = typename StructFields<Base>::Entry;
        // Of() describes the base on first use, so fields the base itself inherits are already
        // included. The entries are appended at the point of the call, keeping the order of the
        // description.
        for (const BaseEntry& entry : StructFields<Base>::Of().Entries()) {
            _entries.push_back(Entry{
                entry.name,
                [](const Json& value, S& target, ReadContext& context, const void* e) {
                    // The wrapped base entry expects a Base and its own member data, so the object
                    // is cast up and the inner pointer is handed on, not the outer one.
                    auto* base = static_cast<const BaseEntry*>(e);
                    base->read(value, static_cast<Base&>(target), context, base->member.get());
                },
                [](const S& source, S& target, const CloneContext& clones, const void* e) {
                    auto* base = static_cast<const BaseEntry*>(e);
                    base->copy(static_cast<const Base&>(source), static_cast<Base&>(target), clones, base->member.get());
                },
                std::make_shared<BaseEntry>(entry)});
        }
        return *this;
    }

    const std::vector<Entry>& Entries() const { return _entries; }
    const Entry* Find(std::string_view name) const {
        // A linear search, in which the first entry wins if a name is described twice. The pointer
        // returned goes into the vector, so it is invalidated by adding further fields.
        for (const auto& entry : _entries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }

    // Reads the members named in `value`; names that are not fields of S are an error.
    void ReadObject(const Json& value, S& target, ReadContext& context,
                    std::initializer_list<std::string_view> reserved = {}) const {
        if (!value.is_object()) context.Fail("expected an object, got " + detail::JsonTypeName(value));
        // Driven by the keys of the document, so a field it does not mention keeps the value
        // target already has.
        for (const auto& [key, member] : value.items()) {
            bool isReserved = false;
            // Reserved words are skipped before the lookup, so a field described under such a name
            // would never be read by this call.
            for (auto word : reserved) isReserved = isReserved || key == word;
            if (isReserved) continue;
            const Entry* entry = Find(key);
            // Opened before the unknown-field check so that the error path includes the offending
            // key.
            FieldScope scope(context, key);
            if (!entry) context.Fail("unknown field");
            entry->read(member, target, context, entry->member.get());
        }
    }

    void CopyAll(const S& source, S& target, const CloneContext& clones) const {
        // Copies described fields only; a member missing from Describe keeps whatever the target
        // was constructed with.
        for (const auto& entry : _entries) entry.copy(source, target, clones, entry.member.get());
    }

    static const StructFields& Of() {
        // Describe runs once per type, on the first call, and the result is shared from then on.
        // Describe must not call Of() for its own type, since that would re-enter this
        // initialisation; Inherit calls it for the base, which is a separate static.
        static const StructFields fields = [] {
            StructFields described;
            S::Describe(described);
            return described;
        }();
        return fields;
    }

private:
    std::vector<Entry> _entries;
};

template <typename T>
T* FieldCodec<Ref<T>>::ResolveAs(Object* object, ReadContext& context) {
    // Chooses by the kind of the field. A scene object field accepts an object of the document or
    // a template asset, the latter standing for its root.
    if constexpr (std::is_base_of_v<SceneObject, T>) {
        SceneObject* sceneObject = detail::AsSceneObject(object);
        if (!sceneObject) context.Fail("expected a reference to an object or a template");
        return sceneObject;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        SceneObject* sceneObject = detail::AsSceneObject(object);
        // A component is named through the object that carries it: {"object": "Body/Ring"} in a
        // component field finds the component of type T on Ring. A template works too, through its
        // root.
        T* component = sceneObject ? sceneObject->GetComponent<T>() : nullptr;
        if (!component) context.Fail("the referenced object has no " + detail::DisplayName<T>());
        return component;
    } else {
        // All remaining types must match the loaded object itself, so a reference to a scene
        // object or to the wrong sort of asset fails here.
        T* typed = dynamic_cast<T*>(object);
        if (!typed) context.Fail("the referenced asset is not a " + detail::DisplayName<T>());
        return typed;
    }
}

template <DescribedStruct S>
void FieldCodec<S>::Read(const Json& value, S& target, ReadContext& context) {
    // Passes no reserved words, so in a nested struct every key must be a described field.
    StructFields<S>::Of().ReadObject(value, target, context);
}

template <DescribedStruct S>
void FieldCodec<S>::Copy(const S& source, S& target, const CloneContext& clones) {
    StructFields<S>::Of().CopyAll(source, target, clones);
}

}  // namespace platform
