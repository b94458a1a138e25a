/*
 * Gives each derived test an empty service registry with just the bus in it, a canvas to build on,
 * and time that moves by hand. SetUp clears GameServices before it registers the bus, so a fixture
 * that adds services of its own must call this SetUp first. Time stands still until a test calls
 * rt.Step or one of the two stepping helpers, so holds and fades can be checked at a known frame.
 */
#pragma once
// A small scene for the panel tests: a runtime stepped at 60 frames a second, a screen and an
// overlay canvas, the event bus in the locator, and helpers that build UI nodes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace paneltest {

using engine::Object;
using engine::Vector2;

constexpr double Frame = 1.0 / 60.0;

class PanelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Quorvel::Core::GameServices::Clear();
    Quorvel::Core::GameServices::Register<Quorvel::Core::IEventBus>(&bus);
    engine::Screen::SetSize(540, 960);
    canvas = &Object::Create("Canvas");
    canvas->AddComponent<engine::UiCanvas>();
  }
  void TearDown() override { Quorvel::Core::GameServices::Clear(); }

  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) rt.Step(Frame);
  }
  // Runs whole frames and rounds up: 0.25 s is 15 frames, and 0.07 s (4.2 frames) is 5. The 1e-9
  // keeps a sum of t that lands a hair short of the end from costing an extra frame.
  void StepFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += Frame) rt.Step(Frame);
  }

  static engine::UiRect& Node(const char* name, Object& parent, Vector2 min = {0.5f, 0.5f}, Vector2 max = {0.5f, 0.5f},
                              Vector2 size = {100, 100}) {
    Object& o = Object::Create(name, parent.Transform());
    auto& r = o.AddComponent<engine::UiRect>();
    r.SetAnchors(min, max);
    r.SetSizeDelta(size);
    return r;
  }
  template <class T>
  static engine::Handle<T> Add(const char* name, Object& parent, Vector2 min = {0.5f, 0.5f},
                               Vector2 max = {0.5f, 0.5f}, Vector2 size = {100, 100}) {
    engine::UiRect& r = Node(name, parent, min, max, size);
    return engine::HandleOf(r.Owner().AddComponent<T>());
  }

  engine::Runtime rt;
  Quorvel::Core::EventBus bus;
  Object* canvas = nullptr;
};

}  // namespace paneltest
