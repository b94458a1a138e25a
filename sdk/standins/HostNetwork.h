#pragma once
// The machine's own network state for the game build: reachable by local network when any
// interface other than loopback is up, else not reachable. Opens no socket.

#include "engine/devices/Application.h"

namespace Olvane::Sdk::Standins {

class HostNetwork {
 public:
  static engine::InternetReachability Reachability();
};

}  // namespace Olvane::Sdk::Standins
