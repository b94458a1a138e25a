#pragma once
// The meta economy as the gameplay controller builds it: fills the scene's service
// builders for the unlock progression, the two coin gifts (their claims staged into the
// wallet) and the revive offers, each from the gameplay configuration's asset names.

#include "gameplay/loop/GameplayServiceFactories.h"

namespace Quorvel::Meta {

class EconomyServices {
 public:
  EconomyServices() = delete;
  static void Install(Flow::GameplayServiceFactories& services);
};

}  // namespace Quorvel::Meta
