#pragma once
// A scene marker for the performance overlay: no fields and no behaviour. The monitor's text
// stays off whether a scene carries it or not.

#include "engine/core/Component.h"

namespace Quorvel::Performance {

class PerformanceOverlay final : public engine::Component {};

}  // namespace Quorvel::Performance
