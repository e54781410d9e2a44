/*
 * Collects a step's touching pairs, then sorts them and compares them with the previous step's to
 * find the new ones.
 */
#include "physics/TriggerContacts.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

bool ByKey(const TriggerContacts::Pair& a, const TriggerContacts::Pair& b) {
    return a.key < b.key;
}

}  // namespace

void TriggerContacts::Touch(std::uint32_t serialA, Collider& a, std::uint32_t serialB, Collider& b) {
    // Ordering by serial gives both argument orders one key: 7 and 3 become (3 << 32) | 7 either
    // way.
    if (serialA > serialB) {
        _current.push_back(Pair{(std::uint64_t{serialB} << 32) | serialA, &b, &a});
    } else {
        _current.push_back(Pair{(std::uint64_t{serialA} << 32) | serialB, &a, &b});
    }
}

void TriggerContacts::EndStep() {
    std::sort(_current.begin(), _current.end(), ByKey);
    _current.erase(std::unique(_current.begin(), _current.end(),
                               [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                   _current.end());
    _began.clear();
    // Both ranges must be sorted by key; `_touching` is, being the previous step's `_current`.
    std::set_difference(_current.begin(), _current.end(), _touching.begin(), _touching.end(),
                        std::back_inserter(_began), ByKey);
    // The old pairs land in `_current`, which `BeginStep` clears.
    _touching.swap(_current);
}

}  // namespace platform
