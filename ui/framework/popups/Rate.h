#pragma once
// The base kit's five-star prompt: one to three stars close it 0.3 s (scaled time) later;
// four or five grow the rate button, which records the rating and opens the store's rating
// page through the game bridge.

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "ui/framework/views/BaseView.h"

namespace engine {
class UiImage;
class Object;
}  // namespace engine

class Rate : public BaseView {
 public:
  std::array<engine::Handle<engine::UiImage>, 5> _starButtons;
  std::string _starOn = "starOn";
  std::string _starOff = "starOff";
  engine::Handle<engine::Object> _btnRate;

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void Show() { ShowView({}, false); }
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void OnStarClicked(engine::UiImage* star);
  void OnRateButtonClick();

 private:
  void SetRateButtonScale(float s);
};
