// One of the runtime's ordered lists of behaviours (those live, those waiting for their first frame,
// those with a per-frame hook to call): each behaviour knows its place in every list, an entry leaves
// by being emptied in place, and the holes are closed up once, at the end of the frame.
#pragma once

#include "scene/Behaviour.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace platform {

class BehaviourList {
public:
    explicit BehaviourList(BehaviourListId id) : _id(static_cast<std::size_t>(id)) {}

    std::size_t Size() const { return _items.size(); }
    // Null where a behaviour left since the last Compact.
    Behaviour* operator[](std::size_t index) const { return _items[index]; }
    bool Contains(const Behaviour& behaviour) const { return behaviour._slots[_id] >= 0; }

    void Add(Behaviour& behaviour) {
        behaviour._slots[_id] = static_cast<int>(_items.size());
        _items.push_back(&behaviour);
    }
    // Empties the behaviour's entry, if it has one.
    void Remove(Behaviour& behaviour) {
        int& slot = behaviour._slots[_id];
        if (slot < 0) return;
        _items[static_cast<std::size_t>(slot)] = nullptr;
        _firstHole = std::min(_firstHole, static_cast<std::size_t>(slot));
        slot = -1;
    }
    // Closes up the emptied entries, keeping the order of the others.
    void Compact() {
        if (_firstHole == kNoHole) return;
        const auto from = _items.begin() + static_cast<std::ptrdiff_t>(_firstHole);
        _items.erase(std::remove(from, _items.end(), nullptr), _items.end());
        for (std::size_t i = _firstHole; i < _items.size(); ++i) _items[i]->_slots[_id] = static_cast<int>(i);
        _firstHole = kNoHole;
    }
    // Forgets every entry (the behaviours' slots are left as they are).
    void Clear() {
        _items.clear();
        _firstHole = kNoHole;
    }

private:
    static constexpr std::size_t kNoHole = std::numeric_limits<std::size_t>::max();

    std::size_t _id;
    std::vector<Behaviour*> _items;
    std::size_t _firstHole = kNoHole;
};

}  // namespace platform
