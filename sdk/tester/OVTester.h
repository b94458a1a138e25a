#pragma once
// The SDK's test panel for integration checks: drawn over the whole screen with the GUI pass,
// it shows the SDK's readiness and the last result and has a button for every ad,
// remote-value, tracking and link operation of the facade. The game's scene does not hold it.
//
// The panel is laid out here (the GUI pass has no scroll views): rows are placed in panel
// units, scaled to the screen, shifted by the scroll position (the mouse wheel moves it) and
// clipped to the area. Rows() keeps the last frame's layout, which tests read.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Delegate.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Olvane::Sdk {

class OVTester : public engine::Component {
 public:
  struct Row {
    enum class Kind { Label, Header, Button, Field } kind;
    std::string text;
    engine::Rect rect;  // GUI pixels
  };

  std::string remoteKey = "daily_reward";
  int testLevel = 1;
  std::string adjustToken = "tst0k3";
  engine::Vector2 _scroll;
  std::string _lastResult = "-";

  void HandleNetworkChanged(bool online);
  void Log(const std::string& text);
  template <class F>
  static std::string Safe(F getter);

  const std::vector<Row>& Rows() const { return rows_; }
  float Scale() const { return scale_; }
  engine::Rect Area() const { return area_; }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnGui() override;

 private:
  void Label(const std::string& text);
  void Header(const std::string& title);
  bool Btn(const std::string& label);
  void Field(const std::string& label, const std::string& value);
  void Space(float units) { y_ += units; }
  engine::Rect Place(float height);

  std::vector<Row> rows_;
  float scale_ = 1.0f;
  engine::Rect area_;
  float y_ = 0.0f;
  bool subscribed_ = false;
};

std::string SafeText(const std::function<std::string()>& getter);

template <class F>
std::string OVTester::Safe(F getter) {
  return SafeText([&getter]() -> std::string {
    auto value = getter();
    using T = decltype(value);
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
      if constexpr (engine::NamedEnum<T>) {
        if (auto name = engine::EnumName(value)) return std::string(*name);
      }
      return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return std::to_string(value);
    } else {
      return std::string(value);
    }
  });
}

}  // namespace Olvane::Sdk
