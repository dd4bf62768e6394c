#pragma once

namespace voxelle {

// Whether any network interface other than loopback is up and has an
// address. Like a phone's reachability flag it sends no traffic, so it says
// a network may be reached, not that a server answers.
bool AnyNetworkInterfaceUp();

}  // namespace voxelle
