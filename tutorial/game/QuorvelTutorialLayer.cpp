/*
 * Creates the whole object tree of the tutorial layer in one call and returns handles to its
 * canvas, presenter and runner. Everything visible hangs under one host object that stays inactive
 * while the presenter's handles are filled and the runner is given its presenter; activating the
 * host is the last step of the wiring. Positions are left open, since the presenter places the
 * views when it shows them.
 */
#include "tutorial/game/QuorvelTutorialLayer.h"

#include "engine/core/Object.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/ShaderAsset.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace Quorvel::Tutorial {

namespace {

using engine::Object;
using engine::Vector2;

// With fill the rect stretches to its parent's edges and size is ignored; without it the anchors
// stay as created and size is used as it is.
engine::UiRect& Node(const char* name, Object& parent, bool fill, Vector2 size = Vector2(100, 100)) {
  Object& o = Object::Create(name, parent.Transform());
  auto& rect = o.AddComponent<engine::UiRect>();
  if (fill) {
    rect.SetAnchorMin(Vector2(0, 0));
    rect.SetAnchorMax(Vector2(1, 1));
    rect.SetSizeDelta(Vector2(0, 0));
  } else {
    rect.SetSizeDelta(size);
  }
  return rect;
}

engine::UiText& Label(const char* name, Object& parent, float fontSize, engine::Color color) {
  auto& text = Node(name, parent, true).Owner().AddComponent<engine::UiText>();
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = engine::TextAlignment::Center;
  // Labels must not take taps, which belong to the spotlight or to what lies under its holes.
  text.raycastTarget = false;
  return text;
}

}  // namespace

QuorvelTutorialLayerParts QuorvelTutorialLayer::Build() {
  if (!engine::Shader::Find(BaseUI::Tutorial::TutorialSpotlightGraphic::SpotlightShaderName)) {
    engine::ShaderAssets::RegisterAll();
  }
  QuorvelTutorialLayerParts parts;
  Object& root = Object::Create("TutorialCanvas");
  auto& canvas = root.AddComponent<engine::UiCanvas>();
  canvas.sortingOrder = SortingOrder;
  auto& scaler = root.AddComponent<engine::UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = Vector2(1080.0f, 1920.0f);
  scaler.screenMatchMode = engine::CanvasScreenMatch::Expand;  // as the panels: the reference fits
  root.AddComponent<engine::UiCanvasRaycaster>();
  parts.canvas = engine::HandleOf(canvas);

  Object& host = Node("Tutorial", root, true).Owner();
  host.SetActive(false);  // the presenter and the runner read their references when created
  auto& spot = Node("Spotlight", host, true).Owner().AddComponent<BaseUI::Tutorial::TutorialSpotlightGraphic>();
  auto& presenter = host.AddComponent<QuorvelTutorialPresenter>();
  presenter.spotlight = engine::HandleOf(spot);

  engine::UiRect& pill = Node("Pill", host, false, presenter.pillFallbackSize);
  auto& pillImage = pill.Owner().AddComponent<engine::UiImage>();
  // Only a starting sprite: the presenter chooses between its compact and wide art each time it
  // shows a pill.
  pillImage.sprite = presenter.pillCompact;
  pillImage.type = engine::ImageType::Sliced;
  pillImage.raycastTarget = false;
  presenter.pill = engine::HandleOf(pill);
  presenter.pillImage = engine::HandleOf(pillImage);
  // The label fills the pill, so its size delta works as an inset: -96 by -36 takes 96 off the
  // width and 36 off the height. The presenter's FitPill reads the same delta back as the text's
  // padding, so changing it here also changes how large pills grow.
  engine::UiText& pillText = Label("PillLabel", pill.Owner(), 46.0f, engine::Color(0.12f, 0.1f, 0.2f, 1.0f));
  // Inside the pill's rounded ends and outline.
  pillText.Owner().GetComponent<engine::UiRect>()->SetSizeDelta(Vector2(-96, -36));
  presenter.pillLabel = engine::HandleOf(pillText);

  engine::UiRect& caption = Node("Caption", host, false, Vector2(600, 120));
  presenter.caption = engine::HandleOf(caption);
  presenter.captionLabel = engine::HandleOf(Label("CaptionLabel", caption.Owner(), 44.0f, engine::Color::white()));

  engine::UiRect& pointer = Node("Pointer", host, false, Vector2(140, 140));
  auto& hand = pointer.Owner().AddComponent<engine::UiImage>();
  hand.sprite = "icon_hand";
  hand.raycastTarget = false;
  presenter.pointer = engine::HandleOf(pointer);

  // Built without Label, which would stretch it over the whole host; the reward text needs a small
  // rect of its own that the presenter can move to a target.
  engine::UiRect& reward = Node("RewardPop", host, false, Vector2(240, 100));
  auto& rewardText = reward.Owner().AddComponent<engine::UiText>();
  rewardText.fontSize = 64.0f;
  rewardText.bold = true;
  rewardText.color = engine::Color(1.0f, 0.86f, 0.3f, 1.0f);
  rewardText.alignment = engine::TextAlignment::Center;
  rewardText.raycastTarget = false;
  presenter.rewardPop = engine::HandleOf(rewardText);

  auto& runner = host.AddComponent<QuorvelTutorialRunner>();
  runner.presenter = engine::HandleOf(presenter);
  host.SetActive(true);
  parts.presenter = engine::HandleOf(presenter);
  parts.runner = engine::HandleOf(runner);
  return parts;
}

}  // namespace Quorvel::Tutorial
