#include "engine/devices/AndroidBridge.h"

namespace engine {
namespace {

std::shared_ptr<IAndroidBridge>& Slot() {
  static std::shared_ptr<IAndroidBridge> bridge = std::make_shared<InertAndroidBridge>();
  return bridge;
}

}  // namespace

std::shared_ptr<IAndroidBridge> AndroidBridge::Current() { return Slot(); }

void AndroidBridge::Install(std::shared_ptr<IAndroidBridge> bridge) {
  Slot() = bridge ? std::move(bridge) : std::make_shared<InertAndroidBridge>();
}

}  // namespace engine
