#pragma once
// Whether a template exists for exactly a type and size (sizes compare quantised).

#include "core/FloatTriplet.h"
#include "core/ObjectType.h"

namespace Quorvel::Objects {

class IObjectCatalog {
 public:
  virtual ~IObjectCatalog() = default;
  virtual bool Supports(ObjectType type, const Util::FloatTriplet& size) const = 0;
};

}  // namespace Quorvel::Objects
