// Whether the device can reach the network at all. Desktop builds count as connected unless the
// switch is turned off (the command line's --offline), so that code paths without a network can be
// played and tested on any machine.
#pragma once

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability Reachability();
    static bool Reachable() { return Reachability() != NetworkReachability::NotReachable; }
    // Switches the device's network on or off; safe from any thread.
    static void SetReachable(bool reachable);
};

}  // namespace platform
