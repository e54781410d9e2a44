/*
 * Hands out numbers from 1 up, one per class, so that 0 can mean not numbered yet.
 */
#include "scene/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace platform::detail {

std::uint32_t ComponentTypeNumber(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    // The size is read before the insert: the first class gets 0 + 1 = 1, and a known class keeps
    // its number.
    auto [entry, added] =
        numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size() + 1));
    return entry->second;
}

}  // namespace platform::detail
