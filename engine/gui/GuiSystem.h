#pragma once
// The immediate-mode GUI pass of the current runtime, over Dear ImGui. It begins a GUI
// frame before the components' OnGui calls of FramePhase::Gui and finishes it after them;
// components draw through engine::Gui in OnGui. It works headless: the display size
// follows the engine's Screen, the font atlas is built at creation, and the finished
// frame's draw data stays readable until the next frame begins; the window draws it.
//
// Mouse input comes from the engine's input state each frame (touches drive it through
// the input state's mouse emulation). Nothing is written to disk.

#include "engine/core/Runtime.h"
#include "engine/math/Vector.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {

class GuiSystem final : public RuntimeExtension {
 public:
  explicit GuiSystem(Runtime& runtime);
  ~GuiSystem() override;
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;

  static GuiSystem& Current() { return Runtime::Current().Extension<GuiSystem>(); }
  static GuiSystem* CurrentOrNull();

  // Between the start and the end of a GUI frame.
  bool FrameActive() const { return frameActive_; }
  // The last finished frame's draw data, or null before the first one.
  const ImDrawData* DrawData() const;
  // For the window's drawing code (and tests) that speak ImGui themselves.
  ImGuiContext* Context() const { return context_; }
  Vector2 DisplaySize() const;

  // The Gui hooks call these; public for a window that runs its own loop.
  void BeginFrame();
  void EndFrame();

  // Used by engine::Gui: makes this context current; false outside a frame.
  bool Use();
  void WindowBegun() { ++openWindows_; }
  bool WindowEnded();

 private:
  Runtime& runtime_;
  ImGuiContext* context_ = nullptr;
  int beginHook_ = 0;
  int endHook_ = 0;
  bool frameActive_ = false;
  bool rendered_ = false;
  int openWindows_ = 0;
  bool warnedOutside_ = false;
  bool warnedOpen_ = false;
};

}  // namespace engine
