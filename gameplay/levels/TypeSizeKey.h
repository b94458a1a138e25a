#pragma once
// An (object type, size) pair as an ordered key: sizes order by their quantised components,
// so two sizes that compare equal (FloatTriplet equality) are one key.

#include <tuple>

#include "core/FloatTriplet.h"
#include "core/ObjectType.h"

namespace Quorvel::Objects {

struct TypeSizeKey {
  ObjectType type{};
  Util::FloatTriplet size;

  bool operator<(const TypeSizeKey& o) const {
    using Util::FloatTriplet;
    return std::make_tuple(static_cast<int>(type), FloatTriplet::Quantize(size.x), FloatTriplet::Quantize(size.y),
                           FloatTriplet::Quantize(size.z)) <
           std::make_tuple(static_cast<int>(o.type), FloatTriplet::Quantize(o.size.x),
                           FloatTriplet::Quantize(o.size.y), FloatTriplet::Quantize(o.size.z));
  }
  bool operator==(const TypeSizeKey& o) const { return type == o.type && size == o.size; }
};

}  // namespace Quorvel::Objects
