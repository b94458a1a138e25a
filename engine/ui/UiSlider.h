#pragma once
// A value between minValue and maxValue (rounded when wholeNumbers), set by code or by
// pressing and dragging along the slider. OnValueChanged reports each change; an equal or
// non-finite value changes nothing (the latter with a warning). The fill rectangle's far
// anchor and the handle's anchors follow the normalised value along `direction`; either may
// be left unset (a host that moves its own handle detaches it by clearing handleRect).

#include "engine/delegates/Event.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

class UiRect;
class Camera;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class UiSlider : public UiSelectable, public IUiDrag {
 public:
  Handle<UiRect> fillRect;
  Handle<UiRect> handleRect;

  UiSlider() = default;
  UiSlider(const UiSlider& other);

  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Event<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void UpdateVisuals();
  void FollowPointer(const PointerEvent& e);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float value_ = 0.0f;
  Event<float> onValueChanged_;
};

}  // namespace engine
