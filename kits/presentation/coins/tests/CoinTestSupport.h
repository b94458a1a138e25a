#pragma once
// A wallet the test sets, a bar that records what a flight asks of it, and a UI rig with
// a canvas, a coin bar view and a burst effect.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "kits/presentation/coins/CoinBarInterfaces.h"
#include "kits/presentation/coins/CoinFlyInterfaces.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"

namespace CoreModules::CoinKit::Testing {

class FakeWallet : public ICoinWallet {
 public:
  int coins = 0;
  int Coins() const override { return coins; }
  engine::Event<int>& CoinsChanged() override { return changed; }
  // Stores before it notifies, so a listener that calls Coins() reads the new value. Setting the
  // same value again still notifies, whereas writing coins directly does not.
  void Set(int value) {
    coins = value;
    changed.Invoke(value);
  }
  engine::Event<int> changed;
};

// Ticks go into a list of their own, so the order of a tick relative to a begin, end or sync is
// not recorded.
class RecordingBar : public ICoinBarFly {
 public:
  explicit RecordingBar(engine::UiRect* target) : target_(target) {}
  engine::UiRect* FlyTarget() const override { return target_; }
  bool IsFlying() const override { return flying; }
  void BeginFly(int from) override {
    flying = true;
    calls.push_back("begin " + std::to_string(from));
  }
  void TickTo(int value) override { ticks.push_back(value); }
  void EndFly(int to) override {
    flying = false;
    calls.push_back("end " + std::to_string(to));
  }
  void SyncDisplayed(int value) override { calls.push_back("sync " + std::to_string(value)); }
  bool flying = false;
  std::vector<std::string> calls;
  std::vector<int> ticks;

 private:
  engine::UiRect* target_;
};

// Uses one point for both anchors and a centred pivot. The returned reference is to a component of
// the new object and is valid only as long as that object.
inline engine::UiRect& Node(const char* name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 pos,
                            engine::Vector2 size = {100, 100}) {
  engine::Object& o = engine::Object::Create(name, parent);
  auto& r = o.AddComponent<engine::UiRect>();
  r.SetAnchors(anchor, anchor);
  r.SetPivot({0.5f, 0.5f});
  r.SetAnchoredPosition(pos);
  r.SetSizeDelta(size);
  return r;
}

struct CoinRig {
  CoinRig() {
    engine::Object& canvasObject = engine::Object::Create("Canvas");
    canvas = &canvasObject.AddComponent<engine::UiCanvas>();
    engine::UiRect& barRect = Node("CoinBar", canvasObject.Transform(), {0, 1}, {48, -48}, {200, 60});
    group = &barRect.Owner().AddComponent<engine::CanvasGroup>();
    engine::UiRect& labelRect = Node("Label", barRect.Transform(), {0.5f, 0.5f}, {20, 0}, {120, 50});
    label = &labelRect.Owner().AddComponent<engine::UiText>();
    icon = &Node("Icon", barRect.Transform(), {0, 0.5f}, {30, 0}, {50, 50});
    view = &barRect.Owner().AddComponent<UI::CoinBarView>();
    // The handles need existing components, so the label and the icon must be created before this.
    view->_coinLabel = engine::HandleOf(*label);
    view->_coinIcon = engine::HandleOf(*icon);
    engine::UiRect& fxRect = Node("Fx", canvasObject.Transform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    effect = &fxRect.Owner().AddComponent<UI::CoinBurstEffect>();
    origin = &Node("Origin", canvasObject.Transform(), {0.5f, 0.5f}, {0, -400});
  }
  // The constructor sets each of these pointers. After a test destroys an object, the matching
  // pointer must not be used again.
  engine::UiCanvas* canvas;
  engine::CanvasGroup* group;
  engine::UiText* label;
  engine::UiRect* icon;
  UI::CoinBarView* view;
  UI::CoinBurstEffect* effect;
  engine::UiRect* origin;
};

}  // namespace CoreModules::CoinKit::Testing
