#pragma once
// A sample that lets a person try every transition type: it builds its own UI in code,
// plays the chosen type on the default service and repaints a full-screen image behind
// the curtain at the covered moment, so the swap underneath shows.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "kits/presentation/transitions/TransitionTypes.h"

namespace engine {
class UiImage;
class UiText;
class UiButton;
}  // namespace engine

namespace CoreModules::TransitionSystem::Samples {

class TransitionDemo : public engine::Component {
 public:
  engine::Color CurtainColor{0.05f, 0.05f, 0.08f, 1};
  float Duration = 0.4f;
  std::string SceneToLoad;

  static const std::array<engine::Color, 4>& ScreenColors();

  // What the buttons do (public so a scripted run can press them).
  void PressType(TransitionType type);
  void PressLoadScene();

  int ScreenColorIndex() const { return index_; }
  std::string LabelText() const;
  engine::UiImage* ScreenImage() const { return screen_.Get(); }
  const std::vector<engine::Handle<engine::UiButton>>& Buttons() const { return buttons_; }

 protected:
  void OnStart() override;

 private:
  void BuildUi();
  void Paint();
  engine::UiButton& AddButton(engine::Transform& parent, int slot, const std::string& text);

  engine::Handle<engine::UiImage> screen_;
  engine::Handle<engine::UiText> label_;
  int index_ = 0;
  std::vector<engine::Handle<engine::UiButton>> buttons_;
};

}  // namespace CoreModules::TransitionSystem::Samples
