#pragma once
// A headless scene (1000 x 1000 screen, orthographic main camera at z -10) for the fed
// gesture components, with a line log of their events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::test {

using Lines = std::vector<std::string>;

class GestureTest : public InputTest {
 protected:
  template <class T>
  T& AddGesture(const std::function<void(T&)>& edit = {}) {
    engine::Object& o = engine::Object::Create(std::string("Gesture"));
    o.SetActive(false);
    T& g = o.AddComponent<T>();
    if (edit) edit(g);
    o.SetActive(true);
    Step();
    return g;
  }

  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }

  std::vector<std::string> lines;
};

}  // namespace CoreModules::InputManagerSystem::test
