// Operations on arrays (std::vector): first, last, clamped and random access, the cryptographic
// shuffle, resizing that keeps the array when its size already matches, and unique random picks.
#pragma once

#include "core/Random.h"
#include "core/TypeName.h"
#include "framework/util/Shuffle.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Halcor {

struct ArrayExtensions {
    RW_TYPE_NAME("Halcor.ArrayExtensions");

    // First, Last, GetClamp and GetRandom need a non-empty array; an empty one throws std::out_of_range.

    template <typename T>
    static typename std::vector<T>::reference First(std::vector<T>& array) {
        RequireElements(array, "First");
        return array[0];
    }
    template <typename T>
    static typename std::vector<T>::const_reference First(const std::vector<T>& array) {
        RequireElements(array, "First");
        return array[0];
    }

    template <typename T>
    static typename std::vector<T>::reference Last(std::vector<T>& array) {
        RequireElements(array, "Last");
        return array[array.size() - 1];
    }
    template <typename T>
    static typename std::vector<T>::const_reference Last(const std::vector<T>& array) {
        RequireElements(array, "Last");
        return array[array.size() - 1];
    }

    // The element at `index` clamped to [0, size - 1].
    template <typename T>
    static typename std::vector<T>::reference GetClamp(std::vector<T>& array, std::ptrdiff_t index) {
        RequireElements(array, "GetClamp");
        return array[ClampIndex(array.size(), index)];
    }
    template <typename T>
    static typename std::vector<T>::const_reference GetClamp(const std::vector<T>& array,
                                                             std::ptrdiff_t index) {
        RequireElements(array, "GetClamp");
        return array[ClampIndex(array.size(), index)];
    }

    // The element at a uniform random index of the shared pseudo-random source.
    template <typename T>
    static typename std::vector<T>::reference GetRandom(std::vector<T>& array) {
        RequireElements(array, "GetRandom");
        return array[RandomIndex(array.size())];
    }
    template <typename T>
    static typename std::vector<T>::const_reference GetRandom(const std::vector<T>& array) {
        RequireElements(array, "GetRandom");
        return array[RandomIndex(array.size())];
    }

    template <typename T>
    static void Shuffle(std::vector<T>& array, const ByteSource& bytes = CryptoShuffle::SystemBytes()) {
        CryptoShuffle::Shuffle(array, bytes);
    }

    // Keeps `array` as it is when it already has `size` elements; otherwise replaces it with a new array
    // of `size` elements holding the first min(size, old size) elements, the rest value-initialised.
    template <typename T>
    static std::vector<T>& MaintainSize(std::vector<T>& array, std::size_t size) {
        if (array.size() == size) return array;
        std::vector<T> resized(size);
        const auto kept = static_cast<std::ptrdiff_t>(std::min(size, array.size()));
        std::move(array.begin(), array.begin() + kept, resized.begin());
        array = std::move(resized);
        return array;
    }

    // `count` elements drawn without repetition as long as the array lasts: the indices are shuffled and
    // taken in order, and shuffled again each time they run out. An empty array throws
    // std::invalid_argument unless `count` is 0.
    template <typename T>
    static std::vector<T> GetUniue(const std::vector<T>& array, std::size_t count,
                                   const ByteSource& bytes = CryptoShuffle::SystemBytes()) {
        std::vector<T> result;
        if (count == 0) return result;
        if (array.empty()) throw std::invalid_argument("GetUniue cannot draw from an empty array");
        std::vector<std::size_t> indices(array.size());
        std::iota(indices.begin(), indices.end(), std::size_t{0});
        CryptoShuffle::Shuffle(indices, bytes);
        result.reserve(count);
        std::size_t next = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (next == indices.size()) {
                CryptoShuffle::Shuffle(indices, bytes);
                next = 0;
            }
            result.push_back(array[indices[next++]]);
        }
        return result;
    }

private:
    template <typename T>
    static void RequireElements(const std::vector<T>& array, const char* operation) {
        if (array.empty()) throw std::out_of_range(std::string(operation) + " needs a non-empty collection");
    }
    static std::size_t ClampIndex(std::size_t size, std::ptrdiff_t index) {
        if (index <= 0) return 0;
        return std::min(static_cast<std::size_t>(index), size - 1);
    }
    static std::size_t RandomIndex(std::size_t size) {
        return static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(size)));
    }
};

}  // namespace Halcor
