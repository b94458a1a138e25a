#pragma once
// Bends a line of text along a circular arch, convex upward, keeping its centre where it
// was; it re-bends after every rebuild of the text beside it.

#include "engine/core/Component.h"
#include "engine/delegates/Subscription.h"

namespace engine {
class UiText;
}

namespace CurvedText {

class CurvedText : public engine::Component {
 public:
  float arcDegrees = 0;

  float ArcDegrees() const { return arcDegrees; }
  void SetArcDegrees(float value);
  void Refresh();
  // Bends the text's current vertices (the text-changed notice runs it).
  void Bend(engine::UiText& text);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::UiText* Text();

  engine::Subscription _changed;
};

}  // namespace CurvedText
