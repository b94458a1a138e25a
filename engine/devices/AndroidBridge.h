#pragma once
// The bridge to Android's Java classes, as the platform's callers use it (the vibration
// provider, popups, sensors): find classes by name, read static fields, call instance and
// static methods with string, 64-bit, 32-bit, array and object arguments, and release
// handles. Any call may fail with an exception (a missing class or service, a refused
// argument); callers guard every call.
//
// Off Android there is no Java runtime: the default bridge is inert and every call throws.
// Tests install a scripted bridge of their own.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class IAndroidBridge {
 public:
  using Ref = std::int64_t;  // 0 is the null reference
  struct Object {
    Ref ref = 0;
  };
  using Arg = std::variant<std::string, std::int64_t, std::int32_t, std::vector<std::int64_t>,
                           std::vector<std::int32_t>, Object>;

  virtual ~IAndroidBridge() = default;
  virtual Ref FindClass(std::string_view name) = 0;
  virtual Ref GetStaticObjectField(Ref cls, std::string_view field) = 0;
  virtual std::string GetStaticStringField(Ref cls, std::string_view field) = 0;
  virtual Ref CallObjectMethod(Ref target, std::string_view method, const std::vector<Arg>& args) = 0;
  virtual bool CallBoolMethod(Ref target, std::string_view method, const std::vector<Arg>& args) = 0;
  virtual void CallVoidMethod(Ref target, std::string_view method, const std::vector<Arg>& args) = 0;
  virtual Ref CallStaticObjectMethod(Ref cls, std::string_view method, const std::vector<Arg>& args) = 0;
  virtual void Release(Ref ref) = 0;
};

class InertAndroidBridge final : public IAndroidBridge {
 public:
  Ref FindClass(std::string_view) override { Fail(); }
  Ref GetStaticObjectField(Ref, std::string_view) override { Fail(); }
  std::string GetStaticStringField(Ref, std::string_view) override { Fail(); }
  Ref CallObjectMethod(Ref, std::string_view, const std::vector<Arg>&) override { Fail(); }
  bool CallBoolMethod(Ref, std::string_view, const std::vector<Arg>&) override { Fail(); }
  void CallVoidMethod(Ref, std::string_view, const std::vector<Arg>&) override { Fail(); }
  Ref CallStaticObjectMethod(Ref, std::string_view, const std::vector<Arg>&) override { Fail(); }
  void Release(Ref) override {}

 private:
  [[noreturn]] static void Fail() { throw std::runtime_error("no Android Java runtime in this process"); }
};

// A stand-in for the device's proximity sensor as the input library reaches it: the player
// class's `currentActivity`, its `getSystemService("sensor")`, the sensor manager's
// `getDefaultSensor(8)` (an object when present, null when absent) and, on that sensor,
// `isNear` answering the last reading the platform's sensor listener kept. Scripted: present or
// absent, near or far, or failing (every call throws). Other calls throw as the inert bridge
// does. Counts the handles handed out and not yet released.
class ProximitySensorBridge final : public IAndroidBridge {
 public:
  static constexpr const char* PlayerClass = "com.quorvel.engine.PlayerActivity";
  static constexpr std::int32_t ProximitySensorType = 8;

  void SetPresent(bool present) { present_ = present; }
  void SetNear(bool near) { near_ = near; }
  void SetFailing(bool failing) { failing_ = failing; }
  int OutstandingRefs() const { return outstanding_; }
  int Queries() const { return queries_; }

  Ref FindClass(std::string_view name) override;
  Ref GetStaticObjectField(Ref cls, std::string_view field) override;
  std::string GetStaticStringField(Ref, std::string_view) override { Fail(); }
  Ref CallObjectMethod(Ref target, std::string_view method, const std::vector<Arg>& args) override;
  bool CallBoolMethod(Ref target, std::string_view method, const std::vector<Arg>& args) override;
  void CallVoidMethod(Ref, std::string_view, const std::vector<Arg>&) override { Fail(); }
  Ref CallStaticObjectMethod(Ref, std::string_view, const std::vector<Arg>&) override { Fail(); }
  void Release(Ref ref) override;

 private:
  enum : Ref { Player = 101, Activity = 102, SensorManager = 103, Sensor = 104 };
  [[noreturn]] static void Fail() { throw std::runtime_error("not available in the proximity sensor stand-in"); }
  Ref Hand(Ref ref);
  void Check() const;

  bool present_ = true;
  bool near_ = false;
  bool failing_ = false;
  int outstanding_ = 0;
  int queries_ = 0;
};

// The bridge callers use unless they are given one; the platform layer installs the real
// one on Android. Inert until then. Main thread only.
class AndroidBridge {
 public:
  static std::shared_ptr<IAndroidBridge> Current();
  static void Install(std::shared_ptr<IAndroidBridge> bridge);  // null puts the inert one back
};

}  // namespace engine
