// The bookkeeping of trigger contacts: which collider pairs touch after each step, and which of them
// began to touch in it (those are delivered, once, until the pair has been apart again). A collider
// that leaves the world and comes back enters with a new serial, so its pairs begin afresh.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Collider;

class TriggerContacts {
public:
    struct Pair {
        std::uint64_t key;  // the two colliders' serials, lower one first
        Collider* first;    // the collider of the lower serial
        Collider* second;
    };

    // The pairs seen touching in a step are told between these two calls, in any order and repeated.
    void BeginStep() { _current.clear(); }
    void Touch(std::uint32_t serialA, Collider& a, std::uint32_t serialB, Collider& b);
    void EndStep();
    // The pairs that touch after the last step and did not after the one before, in order of their keys.
    const std::vector<Pair>& Began() const { return _began; }

private:
    std::vector<Pair> _touching;  // after the last step; only the keys are read (its colliders may be gone)
    std::vector<Pair> _current;
    std::vector<Pair> _began;
};

}  // namespace platform
