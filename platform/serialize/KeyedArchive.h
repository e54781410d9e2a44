// A pair of cereal archives that write every value as an entry of its record, named by its field:
// a record is a list of entries (a key, a byte length, the bytes), so a reader finds fields by name,
// skips the ones it does not know and leaves the ones the bytes lack as they are. A block saved by an
// older build, before a field existed, therefore loads with its stored values and the new field
// untouched, for its Init to fill. The reader trusts no length: every entry and every count of items
// is checked against the bytes that are really left, so no value can make it read past its record, and
// what a payload makes the reader allocate is counted against the frame's cap on payloads.
//
// Block fields are written with Field("name", member). cereal's own names (a map item's "key" and
// "value") are strict: a record without them is damaged. A field may change its type only under a
// new name.
#pragma once

#include <cereal/cereal.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

static_assert(std::endian::native == std::endian::little, "saved blocks are written little-endian as they are in memory");

class SerializeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A named field of a record; a reader that does not find the name leaves the value as it is.
template <class T>
struct FieldRef {
    const char* name;
    T value;
};

template <class T>
FieldRef<T> Field(const char* name, T&& value) {
    return {name, std::forward<T>(value)};
}

class KeyedOutputArchive : public cereal::OutputArchive<KeyedOutputArchive, cereal::AllowEmptyClassElision> {
public:
    KeyedOutputArchive();

    // The bytes written so far, once every record is closed.
    std::vector<std::uint8_t> Take();

    // ---- Used by the serialization functions below ----
    void SetNextKey(const char* key) { _nextKey = key; }
    void BeginRecord();
    void EndRecord();
    void WriteValue(const void* data, std::size_t size);

private:
    struct Open {
        std::string key;
        std::vector<std::uint8_t> bytes;
    };
    std::string TakeKey();
    static void AppendEntry(std::vector<std::uint8_t>& to, const std::string& key, const void* data, std::size_t size);

    std::vector<Open> _open;  // [0] is the root
    const char* _nextKey = nullptr;
};

class KeyedInputArchive : public cereal::InputArchive<KeyedInputArchive, cereal::AllowEmptyClassElision> {
public:
    explicit KeyedInputArchive(std::span<const std::uint8_t> payload);

    // ---- Used by the serialization functions below ----
    // The next value comes from the entry named `key` of the current record.
    void SelectKey(const char* key) { _nextKey = key; }
    bool HasKey(const char* key) const;
    void BeginRecord();
    void EndRecord();
    // The bytes of the next value: the selected key's entry, else the next unnamed entry.
    std::span<const std::uint8_t> ReadValue();
    // Unnamed entries left in the current record after the last one read.
    std::size_t PositionalLeft() const;
    // Counts `bytes` against what the reader may allocate for one payload (as much as the largest
    // payload allowed); throws SerializeError past it.
    void Charge(std::uint64_t bytes);
    // What one item of a container is counted as: more than an item of any saved block takes.
    static constexpr std::uint64_t kItemCharge = 64;

private:
    struct Record {
        std::span<const std::uint8_t> body;
        std::size_t cursor = 0;  // byte offset after the last unnamed entry read
    };
    struct Entry {
        std::string_view key;
        std::span<const std::uint8_t> value;
        std::size_t end = 0;
    };
    static bool ReadEntry(std::span<const std::uint8_t> body, std::size_t offset, Entry& entry);
    std::span<const std::uint8_t> TakeEntry();

    std::vector<Record> _records;  // [0] is the payload
    const char* _nextKey = nullptr;
    std::uint64_t _charged = 0;
};

template <class Archive>
inline constexpr bool IsKeyedArchive =
    std::is_same_v<Archive, KeyedOutputArchive> || std::is_same_v<Archive, KeyedInputArchive>;

// ---- Records: every value that is not a leaf (a number, a string, a count) is a record ----

template <class T>
struct KeyedWrapper : std::false_type {};
template <class T>
struct KeyedWrapper<cereal::NameValuePair<T>> : std::true_type {};
template <class T>
struct KeyedWrapper<FieldRef<T>> : std::true_type {};
template <class T>
struct KeyedWrapper<cereal::SizeTag<T>> : std::true_type {};
template <class T>
struct KeyedWrapper<cereal::DeferredData<T>> : std::true_type {};
template <class C, class Traits, class Alloc>
struct KeyedWrapper<std::basic_string<C, Traits, Alloc>> : std::true_type {};

// Names, counts, numbers, strings and values saved as one number (enumerations) open no record.
template <class T>
concept KeyedOpensRecord =
    !std::is_arithmetic_v<T> && !KeyedWrapper<T>::value &&
    !cereal::traits::has_minimal_output_serialization<T, KeyedOutputArchive>::value &&
    !cereal::traits::has_minimal_base_class_serialization<T, cereal::traits::has_minimal_output_serialization,
                                                          KeyedOutputArchive>::value;

template <class T>
    requires KeyedOpensRecord<T>
inline void prologue(KeyedOutputArchive& archive, const T&) {
    archive.BeginRecord();
}
template <class T>
    requires KeyedOpensRecord<T>
inline void epilogue(KeyedOutputArchive& archive, const T&) {
    archive.EndRecord();
}
template <class T>
    requires KeyedOpensRecord<T>
inline void prologue(KeyedInputArchive& archive, const T&) {
    archive.BeginRecord();
}
template <class T>
    requires KeyedOpensRecord<T>
inline void epilogue(KeyedInputArchive& archive, const T&) {
    archive.EndRecord();
}
template <class T>
    requires(!KeyedOpensRecord<T>)
inline void prologue(KeyedOutputArchive&, const T&) {}
template <class T>
    requires(!KeyedOpensRecord<T>)
inline void epilogue(KeyedOutputArchive&, const T&) {}
template <class T>
    requires(!KeyedOpensRecord<T>)
inline void prologue(KeyedInputArchive&, const T&) {}
template <class T>
    requires(!KeyedOpensRecord<T>)
inline void epilogue(KeyedInputArchive&, const T&) {}

// ---- Numbers ----

template <class T, cereal::traits::EnableIf<std::is_arithmetic<T>::value> = cereal::traits::sfinae>
inline void CEREAL_SAVE_FUNCTION_NAME(KeyedOutputArchive& archive, const T& value) {
    archive.WriteValue(&value, sizeof(T));
}

template <class T, cereal::traits::EnableIf<std::is_arithmetic<T>::value> = cereal::traits::sfinae>
inline void CEREAL_LOAD_FUNCTION_NAME(KeyedInputArchive& archive, T& value) {
    std::span<const std::uint8_t> bytes = archive.ReadValue();
    if (bytes.size() != sizeof(T)) {
        throw SerializeError("a value of " + std::to_string(bytes.size()) + " bytes where " +
                             std::to_string(sizeof(T)) + " were expected");
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (bytes[0] > 1) throw SerializeError("a true-or-false value that is neither");
        value = bytes[0] == 1;
    } else {
        std::memcpy(&value, bytes.data(), sizeof(T));
    }
}

// ---- Strings ----

template <class C, class Traits, class Alloc>
inline void CEREAL_SAVE_FUNCTION_NAME(KeyedOutputArchive& archive, const std::basic_string<C, Traits, Alloc>& text) {
    archive.WriteValue(text.data(), text.size() * sizeof(C));
}

template <class C, class Traits, class Alloc>
inline void CEREAL_LOAD_FUNCTION_NAME(KeyedInputArchive& archive, std::basic_string<C, Traits, Alloc>& text) {
    std::span<const std::uint8_t> bytes = archive.ReadValue();
    if (bytes.size() % sizeof(C) != 0) throw SerializeError("a string cut inside a character");
    archive.Charge(bytes.size());
    text.resize(bytes.size() / sizeof(C));
    if (!bytes.empty()) std::memcpy(text.data(), bytes.data(), bytes.size());
}

// ---- Counts of items (containers) ----

template <class T>
inline void CEREAL_SAVE_FUNCTION_NAME(KeyedOutputArchive& archive, const cereal::SizeTag<T>& tag) {
    const std::uint64_t count = tag.size;
    archive.WriteValue(&count, sizeof count);
}

template <class T>
inline void CEREAL_LOAD_FUNCTION_NAME(KeyedInputArchive& archive, cereal::SizeTag<T>& tag) {
    std::span<const std::uint8_t> bytes = archive.ReadValue();
    std::uint64_t count = 0;
    if (bytes.size() != sizeof count) throw SerializeError("a count of items of the wrong size");
    std::memcpy(&count, bytes.data(), sizeof count);
    // Each item is an entry of its own: a count above the entries left is a lie.
    if (count > archive.PositionalLeft()) {
        throw SerializeError("a count of " + std::to_string(count) + " items in a record that holds " +
                             std::to_string(archive.PositionalLeft()));
    }
    archive.Charge(count * KeyedInputArchive::kItemCharge);
    tag.size = static_cast<std::remove_reference_t<T>>(count);
}

// ---- Names ----

template <class T>
inline void CEREAL_SAVE_FUNCTION_NAME(KeyedOutputArchive& archive, const cereal::NameValuePair<T>& pair) {
    archive.SetNextKey(pair.name);
    archive(pair.value);
}

template <class T>
inline void CEREAL_LOAD_FUNCTION_NAME(KeyedInputArchive& archive, cereal::NameValuePair<T>& pair) {
    archive.SelectKey(pair.name);
    archive(pair.value);
}

template <class T>
inline void CEREAL_SAVE_FUNCTION_NAME(KeyedOutputArchive& archive, const FieldRef<T>& field) {
    archive.SetNextKey(field.name);
    archive(field.value);
}

template <class T>
inline void CEREAL_LOAD_FUNCTION_NAME(KeyedInputArchive& archive, FieldRef<T>& field) {
    if (!archive.HasKey(field.name)) return;
    archive.SelectKey(field.name);
    archive(field.value);
}

// Other archives write a field as cereal's own name-value pair.
template <class Archive, class T, std::enable_if_t<!IsKeyedArchive<Archive>, int> = 0>
inline void CEREAL_SERIALIZE_FUNCTION_NAME(Archive& archive, FieldRef<T>& field) {
    archive(cereal::make_nvp(field.name, field.value));
}

// ---- Optional values: a record of no entry or one ----

template <class T>
inline void CEREAL_SAVE_FUNCTION_NAME(KeyedOutputArchive& archive, const std::optional<T>& value) {
    if (value) archive(*value);
}

template <class T>
inline void CEREAL_LOAD_FUNCTION_NAME(KeyedInputArchive& archive, std::optional<T>& value) {
    if (archive.PositionalLeft() == 0) {
        value.reset();
        return;
    }
    if (!value) value.emplace();
    archive(*value);
}

}  // namespace platform

CEREAL_SETUP_ARCHIVE_TRAITS(platform::KeyedInputArchive, platform::KeyedOutputArchive)
