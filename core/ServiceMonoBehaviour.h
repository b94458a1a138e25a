#pragma once
// An empty component base: its creation and destruction calls do nothing.

#include "engine/core/Component.h"

namespace Service {

class ServiceMonoBehaviour : public engine::Component {
 protected:
  void OnCreate() override {}
  void OnDestroy() override {}
};

}  // namespace Service
