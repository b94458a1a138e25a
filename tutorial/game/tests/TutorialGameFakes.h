/*
 * Supplies fakes and scene builders for the tutorial tests. The fakes keep their state in public
 * fields, so a test writes a field and the code under test sees it on its next call. The builders
 * create objects in the running engine, so a runtime must exist before they are called, and what
 * they return refers to objects the scene owns. The free functions are inline because several test
 * sources include them.
 */
#pragma once
// Hand-set booster service and display anchors, and a canvas with the presenter's views, for
// the game tutorial's tests.

#include <array>
#include <map>
#include <string>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/loop/testing/FakeGameplayFlow.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/contracts/testing/FakeBoosterService.h"
#include "tutorial/contracts/ITutorialHudAnchors.h"
#include "tutorial/game/QuorvelTutorialPresenter.h"

namespace tutorial_game_test {

using Quorvel::Boosters::BoosterId;

using FakeBoosters = Quorvel::Boosters::Testing::FakeBoosterService;
// The tutorial's tests start from a fresh player: every booster locked.
inline FakeBoosters LockedBoosters() {
  FakeBoosters b;
  b.LockAll();
  return b;
}

// Reports a count the test sets by hand. Registering, breaking or removing an object doesn't
// change it, so a test that plays the last break must set remaining to 0 and publish the signal
// itself.
class FakeRegistry final : public Quorvel::Objects::IObjectRegistry {
 public:
  int RemainingCount() const override { return remaining; }
  void Register(Quorvel::Objects::BaseObject*) override {}
  int NotifyBroken(Quorvel::Objects::BaseObject*, Quorvel::Objects::BreakCause) override { return 0; }
  void Unregister(Quorvel::Objects::BaseObject*) override {}
  void NotifyLeftPlay(Quorvel::Objects::BaseObject*) override {}
  // Leaves the caller's list as it was, so a search never finds an object here.
  void QueryRadius(const engine::Vector3&, float, std::vector<Quorvel::Objects::BaseObject*>&) override {}
  int remaining = 5;
};

using FakeFlow = Quorvel::Flow::Testing::FakeGameplayFlow;

class FakeHud final : public Quorvel::Tutorial::ITutorialHudAnchors {
 public:
  engine::Handle<engine::UiRect> MovesCounter() override { return counter; }
  engine::Handle<engine::UiRect> BoosterButton(BoosterId id) override {
    // Looked up with find because indexing would insert an entry for a missing booster. A booster
    // without a button gives an empty handle.
    const auto it = buttons.find(id);
    return it == buttons.end() ? engine::Handle<engine::UiRect>() : it->second;
  }
  bool IsSettled() override { return settled; }
  // Counted so that a test can tell one pulse from a repeated one.
  void PunchMovesCounter() override { ++punches; }

  engine::Handle<engine::UiRect> counter;
  std::map<BoosterId, engine::Handle<engine::UiRect>> buttons;
  bool settled = true;
  int punches = 0;
};

// An overlay canvas of the screen's size holding a node at (x, y) of size (w, h), bottom-left.
inline engine::UiRect& MakeNode(engine::Transform& parent, const std::string& name, float x, float y, float w, float h) {
  engine::Object& o = engine::Object::Create(name, parent);
  auto& r = o.AddComponent<engine::UiRect>();
  // Anchors and pivot at the bottom-left corner make the anchored position that corner itself:
  // (100, 1700, 120, 80) covers x 100..220 and y 1700..1780 of a parent canvas of the screen's
  // size.
  r.SetAnchorMin(engine::Vector2(0, 0));
  r.SetAnchorMax(engine::Vector2(0, 0));
  r.SetPivot(engine::Vector2(0, 0));
  r.SetSizeDelta(engine::Vector2(w, h));
  r.SetAnchoredPosition(engine::Vector2(x, y));
  return r;
}

// Handles to the built objects, not ownership: they refer to something for as long as the scene
// keeps the objects.
struct PresenterRig {
  engine::Handle<Quorvel::Tutorial::QuorvelTutorialPresenter> presenter;
  engine::Handle<engine::Object> canvas;
};

// The canvas, the spotlight, the pill, caption, pointer and reward views and the presenter
// (on an inactive object, activated once the references are set).
inline PresenterRig BuildPresenter(engine::Transform* parent = nullptr) {
  // With a parent, the canvas hangs below it and so follows its active state, which lets a
  // runner's host stay inactive until everything is in place.
  engine::Object& canvasObject =
      parent ? engine::Object::Create("TutorialCanvas", *parent) : engine::Object::Create("TutorialCanvas");
  canvasObject.AddComponent<engine::UiCanvas>();
  engine::Object& root = engine::Object::Create("Presenter", canvasObject.Transform());
  root.SetActive(false);
  auto& rootRect = root.AddComponent<engine::UiRect>();
  rootRect.SetAnchorMin(engine::Vector2(0, 0));
  // Anchors from corner to corner with a zero size delta stretch the root over the whole canvas,
  // and the spotlight below it is stretched the same way.
  rootRect.SetAnchorMax(engine::Vector2(1, 1));
  rootRect.SetSizeDelta(engine::Vector2(0, 0));
  engine::Object& spotObject = engine::Object::Create("Spotlight", root.Transform());
  auto& spotRect = spotObject.AddComponent<engine::UiRect>();
  spotRect.SetAnchorMin(engine::Vector2(0, 0));
  spotRect.SetAnchorMax(engine::Vector2(1, 1));
  spotRect.SetSizeDelta(engine::Vector2(0, 0));
  auto& spot = spotObject.AddComponent<BaseUI::Tutorial::TutorialSpotlightGraphic>();
  auto& p = root.AddComponent<Quorvel::Tutorial::QuorvelTutorialPresenter>();
  p.spotlight = engine::HandleOf(spot);
  // Makes a view of a fixed size directly under the root. The capture by reference is fine because
  // the function is called nowhere but here.
  auto view = [&](const std::string& name, float w, float h) -> engine::UiRect& {
    engine::Object& o = engine::Object::Create(name, root.Transform());
    auto& r = o.AddComponent<engine::UiRect>();
    r.SetSizeDelta(engine::Vector2(w, h));
    return r;
  };
  auto& pill = view("Pill", 710, 215);
  p.pill = engine::HandleOf(pill);
  p.pillLabel = engine::HandleOf(engine::Object::Create("PillLabel", pill.Transform()).AddComponent<engine::UiText>());
  auto& caption = view("Caption", 300, 80);
  p.caption = engine::HandleOf(caption);
  p.captionLabel =
      engine::HandleOf(engine::Object::Create("CaptionLabel", caption.Transform()).AddComponent<engine::UiText>());
  p.pointer = engine::HandleOf(view("Pointer", 100, 120));
  engine::UiRect& reward = view("Reward", 120, 60);
  // The reward's text sits on the view itself, unlike the pill and caption with their label
  // children, so its position is read from the same object as its text.
  p.rewardPop = engine::HandleOf(reward.Owner().AddComponent<engine::UiText>());
  // Activated last, so the presenter finds all its views when it starts.
  root.SetActive(true);
  return {engine::HandleOf(p), canvasObject.GetHandle()};
}

}  // namespace tutorial_game_test
