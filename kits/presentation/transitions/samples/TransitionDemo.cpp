/*
 * Builds a demo screen with one button per transition type and plays the chosen transition over a
 * coloured background. OnStart creates the whole interface in code and then paints it; a press
 * sends a request to the default transition service, and the request's callback moves on to the
 * next background colour. The image, label and buttons are kept as handles, so code that runs
 * later can check that they still exist.
 */
#include "kits/presentation/transitions/samples/TransitionDemo.h"

#include "engine/core/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "kits/presentation/transitions/Transitions.h"

namespace CoreModules::TransitionSystem::Samples {

namespace {
// Three cells and two gaps take 930 units, which leaves 15 free on each side of the 960 wide grid.
constexpr float CellW = 300, CellH = 90, Spacing = 15, GridW = 960, GridH = 640;
constexpr int Columns = 3;
}  // namespace

// The array size has to agree with the modulo in PressType, which keeps the index between 0 and 3.
const std::array<engine::Color, 4>& TransitionDemo::ScreenColors() {
  static const std::array<engine::Color, 4> colors = {engine::Color(0.2f, 0.55f, 0.85f, 1), engine::Color(0.9f, 0.45f, 0.25f, 1),
                                                       engine::Color(0.35f, 0.75f, 0.45f, 1), engine::Color(0.7f, 0.4f, 0.8f, 1)};
  return colors;
}

void TransitionDemo::OnStart() {
  // The image must exist before painting, since Paint does nothing while its handle is empty.
  BuildUi();
  Paint();
}

// Gives an empty string before the label is built or once it is gone.
std::string TransitionDemo::LabelText() const { return label_ ? label_->text : std::string(); }

void TransitionDemo::Paint() {
  if (auto* s = screen_.Get()) s->color = ScreenColors()[static_cast<std::size_t>(index_)];
}

// Places a button by its running slot number, filling each row from left to right, and returns it
// so that the caller can attach the click action.
engine::UiButton& TransitionDemo::AddButton(engine::Transform& parent, int slot, const std::string& text) {
  // Three fixed columns of 300 × 90 cells with 15 between them, centred in the grid.
  engine::Object& o = engine::Object::Create(text, parent);
  auto& rect = o.AddComponent<engine::UiRect>();
  const int column = slot % Columns, row = slot / Columns;
  const float rowWidth = Columns * CellW + (Columns - 1) * Spacing;
  // Anchored to the top centre of the grid, so x is measured from the middle and rows go down with
  // negative y.
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({CellW, CellH});
  // The columns land at x = -315, 0 and 315, and the rows at y = -45, -150 and so on. Slot 4 is
  // column 1 of row 1 and sits at (0, -150).
  rect.SetAnchoredPosition({-rowWidth / 2 + CellW / 2 + static_cast<float>(column) * (CellW + Spacing),
                            -CellH / 2 - static_cast<float>(row) * (CellH + Spacing)});
  o.AddComponent<engine::UiImage>().color = engine::Color(0.15f, 0.16f, 0.22f, 0.95f);
  auto& button = o.AddComponent<engine::UiButton>();
  engine::Object& t = engine::Object::Create("Text", o.Transform());
  auto& tr = t.AddComponent<engine::UiRect>();
  // Anchors at opposite corners with no size delta make the text rect fill the button.
  tr.SetAnchors({0, 0}, {1, 1});
  tr.SetSizeDelta({0, 0});
  auto& label = t.AddComponent<engine::UiText>();
  label.text = text;
  label.fontSize = 28;
  label.color = engine::Color::white();
  label.alignment = engine::TextAlignment::Center;
  // Keeps the text from taking the pointer, so the press goes to the button's own image.
  label.raycastTarget = false;
  buttons_.push_back(engine::HandleOf(button));
  return button;
}

void TransitionDemo::BuildUi() {
  engine::Object& canvasObject = engine::Object::Create("DemoCanvas", Transform());
  auto& canvas = canvasObject.AddComponent<engine::UiCanvas>();
  canvas.renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
  auto& scaler = canvasObject.AddComponent<engine::UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  // Sizes and offsets below are in units of this reference resolution, not in screen pixels.
  scaler.referenceResolution = {1080, 1920};
  canvasObject.AddComponent<engine::UiCanvasRaycaster>();

  engine::Object& screenObject = engine::Object::Create("Screen", canvasObject.Transform());
  auto& sr = screenObject.AddComponent<engine::UiRect>();
  sr.SetAnchors({0, 0}, {1, 1});
  sr.SetSizeDelta({0, 0});
  screen_ = engine::HandleOf(screenObject.AddComponent<engine::UiImage>());

  engine::Object& labelObject = engine::Object::Create("Label", canvasObject.Transform());
  auto& lr = labelObject.AddComponent<engine::UiRect>();
  lr.SetAnchors({0.5f, 1}, {0.5f, 1});
  lr.SetPivot({0.5f, 1});
  lr.SetAnchoredPosition({0, -60});
  lr.SetSizeDelta({900, 80});
  auto& label = labelObject.AddComponent<engine::UiText>();
  label.text = "Tap a transition";
  label.fontSize = 44;
  label.color = engine::Color::white();
  label.alignment = engine::TextAlignment::Center;
  label_ = engine::HandleOf(label);

  engine::Object& grid = engine::Object::Create("Buttons", canvasObject.Transform());
  auto& gr = grid.AddComponent<engine::UiRect>();
  gr.SetAnchors({0.5f, 0}, {0.5f, 0});
  gr.SetPivot({0.5f, 0});
  gr.SetAnchoredPosition({0, 60});
  gr.SetSizeDelta({GridW, GridH});
  int slot = 0;
  // Casting the counter relies on the enum's values running from 0 without gaps up to the count.
  for (int i = 0; i < TransitionTypeCount; ++i, ++slot) {
    const auto type = static_cast<TransitionType>(i);
    AddButton(grid.Transform(), slot, ToString(type)).OnClick().Add([this, type] { PressType(type); });
  }
  // The slot has moved past the last type by now, so this button takes the next free cell. The
  // scene name is tested only while building: setting it later adds no button, though a press
  // reads its current value.
  if (!SceneToLoad.empty()) AddButton(grid.Transform(), slot, "Load Scene").OnClick().Add([this] { PressLoadScene(); });
}

void TransitionDemo::PressType(TransitionType type) {
  // The callback runs after this method has returned, when the demo may already be destroyed. It
  // therefore captures a handle and checks it, where a raw pointer could dangle.
  engine::Handle<TransitionDemo> self = HandleAs<TransitionDemo>();
  auto request = TransitionRequest::Of(type).WithDurations(Duration, Duration).WithColor(CurtainColor).WithCallbacks(
      [self] {
        if (TransitionDemo* d = self.Get()) {
          // Steps through 0, 1, 2, 3 and back to 0, whichever transition is played.
          d->index_ = (d->index_ + 1) % 4;
          d->Paint();
        }
      },
      nullptr);
  if (auto* l = label_.Get()) l->text = "Playing: " + ToString(type);
  Transitions::Default().Play(request);
}

void TransitionDemo::PressLoadScene() { Transitions::Default().TransitionScene(SceneToLoad, nullptr); }

}  // namespace CoreModules::TransitionSystem::Samples
