// Operations on lists (std::vector): first, last, clamped and random access, the cryptographic shuffle,
// range checks for any indexable collection, and copies made by the elements' own copy operation.
#pragma once

#include "core/TypeName.h"
#include "framework/util/ArrayExtensions.h"

#include <concepts>
#include <cstddef>
#include <iterator>
#include <vector>

namespace Halcor {

struct ListExtensions {
    RW_TYPE_NAME("Halcor.ListExtensions");

    // Access works as on arrays; an empty list throws std::out_of_range.
    template <typename T>
    static decltype(auto) First(std::vector<T>& list) {
        return ArrayExtensions::First(list);
    }
    template <typename T>
    static decltype(auto) First(const std::vector<T>& list) {
        return ArrayExtensions::First(list);
    }
    template <typename T>
    static decltype(auto) Last(std::vector<T>& list) {
        return ArrayExtensions::Last(list);
    }
    template <typename T>
    static decltype(auto) Last(const std::vector<T>& list) {
        return ArrayExtensions::Last(list);
    }
    template <typename T>
    static decltype(auto) GetClamp(std::vector<T>& list, std::ptrdiff_t index) {
        return ArrayExtensions::GetClamp(list, index);
    }
    template <typename T>
    static decltype(auto) GetClamp(const std::vector<T>& list, std::ptrdiff_t index) {
        return ArrayExtensions::GetClamp(list, index);
    }
    template <typename T>
    static decltype(auto) GetRandom(std::vector<T>& list) {
        return ArrayExtensions::GetRandom(list);
    }
    template <typename T>
    static decltype(auto) GetRandom(const std::vector<T>& list) {
        return ArrayExtensions::GetRandom(list);
    }

    template <typename T>
    static void Shuffle(std::vector<T>& list, const ByteSource& bytes = CryptoShuffle::SystemBytes()) {
        CryptoShuffle::Shuffle(list, bytes);
    }

    // True when `index` is negative or not below the collection's size: lists, arrays, strings, spans.
    template <typename Collection>
    requires requires(const Collection& collection) { std::size(collection); }
    static bool IsOutOfRange(const Collection& collection, std::ptrdiff_t index) {
        return index < 0 || static_cast<std::size_t>(index) >= std::size(collection);
    }

    // A new list with a copy of every element, made by the element's copy constructor.
    template <std::copy_constructible T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return std::vector<T>(list.begin(), list.end());
    }
};

}  // namespace Halcor
