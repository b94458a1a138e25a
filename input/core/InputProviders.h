#pragma once
// An adapter over the engine's input for code that wants its input behind an interface.
// The library's own pipeline reads the engine directly.

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

class iInputProvider {
 public:
  virtual ~iInputProvider() = default;
  virtual int TouchCount() const = 0;
  virtual engine::Touch GetTouch(int index) const = 0;
  virtual bool GetMouseButton(int button) const = 0;
  virtual bool GetMouseButtonDown(int button) const = 0;
  virtual bool GetMouseButtonUp(int button) const = 0;
  virtual engine::Vector3 MousePosition() const = 0;
  virtual bool TouchSupported() const = 0;
  virtual bool MultiTouchEnabled() const = 0;
};

class HostraInputProvider final : public iInputProvider {
 public:
  int TouchCount() const override { return engine::Input::TouchCount(); }
  // An all-zero touch for an index outside the touches.
  engine::Touch GetTouch(int index) const override;
  bool GetMouseButton(int button) const override { return engine::Input::MouseHeld(button); }
  bool GetMouseButtonDown(int button) const override { return engine::Input::MouseDown(button); }
  bool GetMouseButtonUp(int button) const override { return engine::Input::MouseUp(button); }
  engine::Vector3 MousePosition() const override { return engine::Input::MousePosition(); }
  bool TouchSupported() const override { return engine::Input::TouchSupported(); }
  bool MultiTouchEnabled() const override { return engine::Input::MultiTouchEnabled(); }
};

}  // namespace CoreModules::InputManagerSystem
