// A byte source for the shuffle tests: hands out the given bytes in order and fails the test (by
// throwing) if asked for more, so that a draw that would not finish shows up as an error, not a hang.
#pragma once

#include "framework/util/Shuffle.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace util_tests {

class ByteFeed {
public:
    explicit ByteFeed(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    Halcor::ByteSource Source() {
        return [this]() -> std::uint8_t {
            if (_next == _bytes.size()) throw std::runtime_error("the byte feed ran dry");
            return _bytes[_next++];
        };
    }
    std::size_t Used() const { return _next; }
    bool Exhausted() const { return _next == _bytes.size(); }

private:
    std::vector<std::uint8_t> _bytes;
    std::size_t _next = 0;
};

}  // namespace util_tests
