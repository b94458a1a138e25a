/*
 * Holds the process's current Java bridge and scripts a proximity sensor for callers to query. A
 * caller walks from the player class to its activity, the sensor manager and the sensor, passing
 * each handle to the next call. Non-null handles are counted as they go out and counted down on
 * release.
 */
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
  // Substituting an inert bridge for null means Current never returns null. Callers holding the
  // earlier pointer keep that bridge alive.
  Slot() = bridge ? std::move(bridge) : std::make_shared<InertAndroidBridge>();
}

void ProximitySensorBridge::Check() const {
  if (failing_) throw std::runtime_error("the sensor service is not reachable");
}

IAndroidBridge::Ref ProximitySensorBridge::Hand(Ref ref) {
  if (ref != 0) ++outstanding_;
  return ref;
}

IAndroidBridge::Ref ProximitySensorBridge::FindClass(std::string_view name) {
  Check();
  if (name != PlayerClass) throw std::runtime_error("class not found");
  return Hand(Player);
}

IAndroidBridge::Ref ProximitySensorBridge::GetStaticObjectField(Ref cls, std::string_view field) {
  Check();
  if (cls != Player || field != "currentActivity") throw std::runtime_error("no such field");
  return Hand(Activity);
}

IAndroidBridge::Ref ProximitySensorBridge::CallObjectMethod(Ref target, std::string_view method, const std::vector<Arg>& args) {
  Check();
  if (target == Activity && method == "getSystemService" && args.size() == 1 && std::holds_alternative<std::string>(args[0]) &&
      std::get<std::string>(args[0]) == "sensor") {
    return Hand(SensorManager);
  }
  if (target == SensorManager && method == "getDefaultSensor" && args.size() == 1 && std::holds_alternative<std::int32_t>(args[0])) {
    ++queries_;
    // Both conditions guard the handle: type 8 while present yields 104, while another type or an
    // absent sensor yields 0. The query is counted either way, but a 0 adds nothing to release.
    return std::get<std::int32_t>(args[0]) == ProximitySensorType && present_ ? Hand(Sensor) : 0;
  }
  Fail();
}

bool ProximitySensorBridge::CallBoolMethod(Ref target, std::string_view method, const std::vector<Arg>&) {
  Check();
  if (target == Sensor && method == "isNear" && present_) return near_;
  Fail();
}

void ProximitySensorBridge::Release(Ref ref) {
  // Skips Check, so handles can be given back while the bridge is failing. Only the total is
  // tracked, and it stops at zero.
  if (ref != 0 && outstanding_ > 0) --outstanding_;
}

}  // namespace engine
