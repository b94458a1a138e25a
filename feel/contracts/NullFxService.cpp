/*
 * Holds the one shared do-nothing service, built on first use.
 */
#include "feel/contracts/NullFxService.h"

namespace Quorvel::Fx {

NullFxService& NullFxService::Instance() {
  static NullFxService instance;
  return instance;
}

}  // namespace Quorvel::Fx
