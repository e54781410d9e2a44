/*
 * Keeps the network switch in one atomic flag; relaxed order is enough because the flag announces
 * no other data to the reading thread.
 */
#include "io/NetworkReachability.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<bool> reachable{true};
}  // namespace

NetworkReachability Network::Reachability() {
    return reachable.load(std::memory_order_relaxed) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                     : NetworkReachability::NotReachable;
}

void Network::SetReachable(bool value) { reachable.store(value, std::memory_order_relaxed); }

}  // namespace platform
