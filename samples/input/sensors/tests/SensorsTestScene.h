#pragma once
// A scene of the family for tests, on the shared fixture: components by object name, sample
// operations and log searches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/sensors/SensorsSamples.h"

namespace sensorstest {

using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;

// One of the family's scenes on the shared fixture, with its log searchable.
class SensorScene : public Samples::Testing::FamilyScene<&RegisterSensorsSamples> {
 public:
  using FamilyScene::FamilyScene;
  // The component on the named object.
  template <class T>
  T& Get(const std::string& object) {
    return On<T>(object);
  }
  void Call(const std::string& op) { Context().CallOperation(op); }
  // A log line of any level holding the text.
  bool Logged(const std::string& text) {
    for (const auto& entry : Probes().LogEntries())
      if (entry.message.find(text) != std::string::npos) return true;
    return false;
  }
  // An error or exception line holding the text.
  bool Errored(const std::string& text) {
    for (const std::string& e : Probes().Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

using Scene = SensorScene;

}  // namespace sensorstest
