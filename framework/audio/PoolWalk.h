// The hand-out walk the pools share: take the item under the pointer while it is free; when it is
// busy, reorder the list so that the free items come first and take the first; when none is free,
// grow by one item at the front. Destroyed entries are dropped wherever the walk meets them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Halcor::detail {

// `isBusy(item)` tells a busy item, `add()` puts a new free item at index 0. Returns the index of
// the item to hand out and leaves `pointer` just past it.
template <typename Handle, typename IsBusy, typename Add>
std::size_t HandOut(std::vector<Handle>& pool, int& pointer, IsBusy&& isBusy, Add&& add) {
    for (;;) {
        if (pool.empty()) add();
        if (pointer < 0 || static_cast<std::size_t>(pointer) >= pool.size()) pointer = 0;
        auto* item = pool[static_cast<std::size_t>(pointer)].Get();
        if (!item) {
            pool.erase(pool.begin() + pointer);
            continue;
        }
        std::size_t chosen = static_cast<std::size_t>(pointer);
        if (isBusy(*item)) {
            // Free before busy; the order within each group does not matter.
            std::erase_if(pool, [](const Handle& handle) { return handle.Empty(); });
            std::partition(pool.begin(), pool.end(), [&isBusy](const Handle& handle) { return !isBusy(*handle.Get()); });
            chosen = 0;
            if (pool.empty() || isBusy(*pool.front().Get())) add();
        }
        pointer = static_cast<int>(chosen) + 1;
        return chosen;
    }
}

}  // namespace Halcor::detail
