// FNV-1a over 64 bits: a quick digest of bytes that tells content apart (cache names, replays'
// content checks), not a defence against forgery.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class Fnv1a {
public:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;

    // A digest that starts from `seed`: the published offset basis unless a second, independent
    // digest of the same bytes is wanted.
    explicit constexpr Fnv1a(std::uint64_t seed = kOffsetBasis) : _value(seed) {}

    constexpr Fnv1a& Add(std::string_view bytes) {
        for (const char c : bytes) {
            _value ^= static_cast<unsigned char>(c);
            _value *= 1099511628211ull;
        }
        return *this;
    }
    // The bytes of a value as they lie in memory.
    template <typename T>
    Fnv1a& AddBits(const T& value) {
        return Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    }

    constexpr std::uint64_t Value() const { return _value; }
    // The value as 16 lower-case hexadecimal digits.
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_value));
        return text;
    }

private:
    std::uint64_t _value;
};

}  // namespace platform
