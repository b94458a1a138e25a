/*
 * Exercises the coin bar's presenter, view and overlay against a fake wallet, with time moved
 * forward by hand. The fixture builds the presenter over a test rig, binds it and lets the opening
 * animations run out, so that each test starts from a bar at rest. Tests then step the runtime
 * briefly to look inside an animation, or settle it to look at the end state. Checks made without
 * any step in between prove that a change takes effect immediately.
 */
#include <gtest/gtest.h>

#include <set>

#include "kits/presentation/coins/CoinBarPresenter.h"
#include "kits/presentation/coins/tests/CoinTestSupport.h"

namespace CoreModules::CoinKit {
namespace {

using Config::CoinBarConfig;

// Setting visible raises no event; a test has to invoke shown or hidden itself. Both events are
// public members so that their subscriber counts can be checked.
class TriggerStub : public ICoinBarSlotTrigger {
 public:
  bool visible = false;
  bool IsVisible() const override { return visible; }
  engine::Event<>& Shown() override { return shown; }
  engine::Event<>& Hidden() override { return hidden; }
  engine::Event<> shown, hidden;
};

class CoinBarTest : public ::testing::Test {
 protected:
  // Without a configuration of its own, a test gets the default one. The config is kept in the
  // fixture so that tests can reach it later.
  void Make(std::shared_ptr<CoinBarConfig> cfg = nullptr, std::vector<SlotBinding> bindings = {}) {
    config = cfg ? cfg : std::make_shared<CoinBarConfig>();
    presenter = std::make_unique<CoinBarPresenter>(rig.view, config, wallet, nullptr, std::move(bindings));
    presenter->Bind();
    Settle();
  }
  void Settle() { runtime.StepSeconds(1.0); }
  float Alpha() const { return rig.group->alpha; }
  // Members are destroyed in reverse order, so the presenter goes first, while the wallet, rig and
  // runtime it works with still exist.
  engine::Runtime runtime;
  Testing::CoinRig rig;
  std::shared_ptr<Testing::FakeWallet> wallet = std::make_shared<Testing::FakeWallet>();
  std::shared_ptr<CoinBarConfig> config;
  std::unique_ptr<CoinBarPresenter> presenter;
};

TEST_F(CoinBarTest, TheNewestOpenRequestDecidesAndDisposingRestores) {
  wallet->coins = 250;
  Make();
  EXPECT_EQ(rig.label->text, "250");
  EXPECT_EQ(presenter->EffectiveSlot(), CoinBarSlot::TopLeft);  // the menu base slot
  auto a = presenter->RequestSlot(CoinBarSlot::TopLeft);
  // The newer request hides the bar although the older one, still open, asks for a visible slot.
  auto b = presenter->RequestSlot(CoinBarSlot::Hidden);
  Settle();
  EXPECT_FALSE(presenter->IsBarVisible());
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_TRUE(rig.view->Owner().ActiveSelf());  // hiding with a group keeps the object
  b->Dispose();
  Settle();
  EXPECT_EQ(presenter->EffectiveSlot(), CoinBarSlot::TopLeft);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  const int applies = presenter->ApplyCount();
  b->Dispose();  // a second dispose changes nothing
  EXPECT_EQ(presenter->ApplyCount(), applies);
  a->Dispose();
  EXPECT_EQ(presenter->OpenRequests(), 0u);
  // With no request left open, the base slot decides again, so changing it hides the bar.
  presenter->SetBaseSlot(CoinBarSlot::Hidden);
  EXPECT_FALSE(presenter->IsBarVisible());
}

TEST_F(CoinBarTest, DisposingTheOlderRequestKeepsTheNewerWithoutMoving) {
  Make();
  auto older = presenter->RequestSlot(CoinBarSlot::TopRight);
  auto newer = presenter->RequestSlot(CoinBarSlot::TopCenter);
  Settle();
  const auto before = rig.view->_root->anchoredPosition();
  const int applies = presenter->ApplyCount();
  older->Dispose();
  // Closing the older request still applies the slot once more, but the winner is the same, so the
  // position checked below must not change.
  EXPECT_EQ(presenter->ApplyCount(), applies + 1);
  Settle();
  EXPECT_EQ(presenter->EffectiveSlot(), CoinBarSlot::TopCenter);
  EXPECT_FLOAT_EQ(rig.view->_root->anchoredPosition().x, before.x);
  EXPECT_FLOAT_EQ(rig.view->_root->anchorMin().x, 0.5f);
}

TEST_F(CoinBarTest, BaseSlotChangesApplyOnlyWhenTheyDifferAndRequestsStillDecide) {
  Make();
  const int applies = presenter->ApplyCount();
  // TopLeft is already the base slot, so no further apply is expected.
  presenter->SetBaseSlot(CoinBarSlot::TopLeft);
  EXPECT_EQ(presenter->ApplyCount(), applies);
  auto request = presenter->RequestSlot(CoinBarSlot::TopRight);
  // The new base is remembered while the request is open and comes into force only when that
  // request is disposed.
  presenter->SetBaseSlot(CoinBarSlot::Hidden);
  EXPECT_EQ(presenter->EffectiveSlot(), CoinBarSlot::TopRight);
  request->Dispose();
  EXPECT_EQ(presenter->EffectiveSlot(), CoinBarSlot::Hidden);
}

TEST_F(CoinBarTest, SameAnchorsSlideOtherAnchorsJump) {
  auto cfg = std::make_shared<CoinBarConfig>();
  // Gives BottomLeft the same anchors as the bar's current slot, so that only the position differs
  // and the bar can slide from -48 to -448.
  cfg->slots.push_back({CoinBarSlot::BottomLeft, {0, 1}, {0, 1}, {0, 1}, {48, -448}, 1});
  Make(cfg);
  auto slide = presenter->RequestSlot(CoinBarSlot::BottomLeft);
  // A single step is enough to leave the start without reaching the end, which tells a slide from
  // a jump.
  runtime.Step();
  const float y = rig.view->_root->anchoredPosition().y;
  EXPECT_LT(y, -48.0f);
  EXPECT_GT(y, -448.0f);  // on its way
  Settle();
  EXPECT_FLOAT_EQ(rig.view->_root->anchoredPosition().y, -448.0f);
  auto jump = presenter->RequestSlot(CoinBarSlot::TopRight);
  EXPECT_FLOAT_EQ(rig.view->_root->anchoredPosition().x, -48.0f);  // set at once
  EXPECT_FLOAT_EQ(rig.view->_root->anchorMin().x, 1.0f);
  // A slot with no entry shows the bar where it was.
  auto missing = presenter->RequestSlot(CoinBarSlot::BottomRight);
  EXPECT_FLOAT_EQ(rig.view->_root->anchoredPosition().x, -48.0f);
}

TEST_F(CoinBarTest, CountUpShowsWholeNumbersWithHalvesToEven) {
  Make();
  // Half of the 0.4 seconds on a linear ease lands exactly on 10.5, and the next count on 11.5.
  // Expecting 10 and then 12 rules out both truncation, which would give 10 and 11, and rounding
  // halves up, which would give 11 and 12.
  rig.view->CountUp(10, 11, 0.4f, engine::Ease::Linear);
  runtime.Step(0.2);
  EXPECT_EQ(rig.label->text, "10");  // 10.5
  rig.view->CountUp(11, 12, 0.4f, engine::Ease::Linear);
  runtime.Step(0.2);
  EXPECT_EQ(rig.label->text, "12");  // 11.5
  rig.view->CountUp(10, 13, 0.4f, engine::Ease::OutCubic);
  // Collects every text shown on the way, so a fraction or an overshoot past 13 in any frame would
  // be caught.
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    runtime.Step();
    seen.insert(rig.label->text);
  }
  for (const auto& s : seen) EXPECT_TRUE(s == "10" || s == "11" || s == "12" || s == "13") << s;
  EXPECT_EQ(rig.label->text, "13");
  EXPECT_EQ(rig.view->Displayed(), 13);
}

TEST_F(CoinBarTest, BalanceChangesCountUpExceptDuringAFlight) {
  wallet->coins = 5;
  Make();
  wallet->Set(9);
  Settle();
  EXPECT_EQ(rig.label->text, "9");
  presenter->BeginFly(9);
  // During a flight the presenter records the new balance in LastShown but leaves the label to the
  // flight, even after a full second.
  wallet->Set(30);
  EXPECT_EQ(presenter->LastShown(), 30);
  Settle();
  EXPECT_EQ(rig.label->text, "9");
  presenter->SyncDisplayed(25);  // ignored during a flight
  EXPECT_EQ(rig.label->text, "9");
  // No time passes before the check, so the tick has to set the label directly instead of counting
  // up.
  presenter->TickTo(20);
  EXPECT_EQ(rig.label->text, "20");
  presenter->EndFly(30);
  EXPECT_EQ(rig.label->text, "30");
  presenter->SyncDisplayed(31);
  EXPECT_EQ(presenter->LastShown(), 31);
  // Disposing unsubscribes from the wallet.
  presenter->Dispose();
  EXPECT_EQ(wallet->changed.Count(), 0u);
}

TEST_F(CoinBarTest, DeniedFlashPlaysOnlyOnAVisibleBarAndRestartsFromTheBase) {
  Make();
  const engine::Color base = rig.label->color;
  auto hide = presenter->RequestSlot(CoinBarSlot::Hidden);
  // On a hidden bar the call must leave the label's colour alone, which the unchanged green
  // channel shows.
  presenter->NotifyDenied();
  runtime.Step();
  EXPECT_FLOAT_EQ(rig.label->color.g, base.g);
  hide->Dispose();
  Settle();
  const auto home = rig.view->_root->anchoredPosition();
  presenter->NotifyDenied();
  // Stops partway through the flash, when the colour has lost green and the bar is off its home
  // position.
  runtime.Step(0.05);
  EXPECT_LT(rig.label->color.g, base.g);
  EXPECT_NE(rig.view->_root->anchoredPosition().x, home.x);
  presenter->NotifyDenied();  // restarts from the base colour and position
  // Checked without a step: the second call has to restore the base first. If it took the
  // displaced position as its home, repeated calls would leave the bar shifted.
  EXPECT_FLOAT_EQ(rig.label->color.g, base.g);
  EXPECT_FLOAT_EQ(rig.view->_root->anchoredPosition().x, home.x);
  Settle();
  EXPECT_FLOAT_EQ(rig.view->_root->anchoredPosition().x, home.x);
  EXPECT_NEAR(rig.label->color.g, base.g, 1e-4f);
}

TEST_F(CoinBarTest, TriggersPullTheBarToTheirSlot) {
  auto trigger = std::make_shared<TriggerStub>();
  // Visible before the presenter binds and with no shown event raised, so binding itself has to
  // notice the trigger.
  trigger->visible = true;
  Make(nullptr, {SlotBinding{trigger, CoinBarSlot::TopRight}});
  EXPECT_EQ(presenter->EffectiveSlot(), CoinBarSlot::TopRight);
  trigger->hidden.Invoke();
  EXPECT_EQ(presenter->EffectiveSlot(), CoinBarSlot::TopLeft);
  trigger->shown.Invoke();
  // A repeated shown event must not open a second request, since a single hidden event would then
  // fail to release the slot.
  trigger->shown.Invoke();
  EXPECT_EQ(presenter->OpenRequests(), 1u);
  // Disposing has to drop the subscription and also close the request the trigger still holds.
  presenter->Dispose();
  EXPECT_EQ(trigger->shown.Count(), 0u);
  EXPECT_EQ(presenter->OpenRequests(), 0u);
}

TEST_F(CoinBarTest, TheOverlaySortsTheBarAboveTheOtherCanvases) {
  engine::Object& o = engine::Object::Create("BarCanvas", rig.canvas->Transform());
  o.AddComponent<engine::UiCanvas>();
  rig.canvas->sortingLayerName = "HUD";
  // The overlay takes effect as soon as it is added; the checks below run without a step or a call
  // to Apply.
  auto& overlay = o.AddComponent<UI::CoinBarOverlay>();
  auto* canvas = o.GetComponent<engine::UiCanvas>();
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 5000);
  EXPECT_EQ(canvas->sortingLayerName, "HUD");  // "UIOverlay" is no layer here: the root's is copied
  engine::UiCanvas::SetSortingLayers({"Default", "UIOverlay"});
  // The layer list changed after the overlay was added, so it has to be applied again to pick up
  // the new layer.
  overlay.Apply();
  EXPECT_EQ(canvas->sortingLayerName, "UIOverlay");
  // The layer list is static and would otherwise carry over into later tests.
  engine::UiCanvas::ResetSortingLayers();
}

TEST_F(CoinBarTest, UnboundPresenterHidesAndABarWithoutViewDoesNothing) {
  config = std::make_shared<CoinBarConfig>();
  CoinBarPresenter unbound(rig.view, config, wallet, nullptr, {});
  // A request for a visible slot is made on purpose, so that the missing Bind is the reason the
  // bar stays hidden.
  auto r = unbound.RequestSlot(CoinBarSlot::TopLeft);
  EXPECT_FALSE(unbound.IsBarVisible());  // display stays off until bound
  CoinBarPresenter empty(nullptr, config, wallet, nullptr, {});
  empty.Bind();
  EXPECT_EQ(empty.FlyTarget(), nullptr);
  EXPECT_FALSE(empty.IsFlying());
  CoinBarSlotDef def;
  // The default configuration has no BottomLeft entry, which is why the sliding test adds its own.
  EXPECT_FALSE(config->TryGetSlot(CoinBarSlot::BottomLeft, def));
  EXPECT_FLOAT_EQ(def.scale, 0);
}

}  // namespace
}  // namespace CoreModules::CoinKit
