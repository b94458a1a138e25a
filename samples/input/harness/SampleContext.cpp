/*
 * Sets up the objects a sample scene needs, offers builders for its UI and world objects, and
 * adjusts the finished scene to the screen. The constructor makes the camera, canvas and event
 * system, and the builder then adds nodes, status lines and operations. FinishScene comes last
 * because it looks at what was built. Scene objects are held through handles, so accessors either
 * throw, fall back or make a new object when one has been destroyed.
 */
#include "samples/input/harness/SampleContext.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "input/core/InputManager.h"
#include "samples/input/harness/SampleLook.h"

namespace Samples {

SampleContext::SampleContext(engine::Runtime& runtime, const SampleOptions& options)
    : runtime_(runtime), options_(options), random_(options.seed) {
  // Objects are created below without naming a runtime, so a different current one would receive
  // them.
  if (engine::Runtime::CurrentOrNull() != &runtime) throw std::logic_error("The sample's runtime is not the current one");
  runtime_.Extension<SampleProbes>();
  engine::Object& cam = engine::Object::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.Transform().SetPosition(engine::Vector3(0, 0, -10));
  camera_ = engine::HandleOf(cam.AddComponent<engine::Camera>());
  engine::Object& canvas = engine::Object::Create("Canvas");
  canvas_ = engine::HandleOf(canvas.AddComponent<engine::UiCanvas>());
  // The scenes place their UI in pixels of the design size; fitting that inside every screen
  // keeps it whole, and at the design size the factor is exactly 1.
  auto& scaler = canvas.AddComponent<engine::UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = engine::Vector2(DesignWidth, DesignHeight);
  scaler.screenMatchMode = engine::CanvasScreenMatch::Expand;
  scaler_ = engine::HandleOf(scaler);
  canvas.AddComponent<engine::UiCanvasRaycaster>();
  engine::Object::Create("EventSystem").AddComponent<engine::UiEventRouter>();
}

engine::Vector2 SampleContext::ScreenCentre() const {
  return engine::Vector2(static_cast<float>(options_.width) * 0.5f, static_cast<float>(options_.height) * 0.5f);
}

// The smaller of the two ratios to the design size wins: 1920 x 1080 gives 1.5, and 640 x 720
// gives 0.5, which makes the canvas 1280 x 1440 units. Without a scaler, units are pixels.
float SampleContext::UiScale() const {
  return scaler_ ? scaler_->ScaleFactorFor(static_cast<float>(options_.width), static_cast<float>(options_.height)) : 1.0f;
}

engine::Vector2 SampleContext::CanvasSize() const {
  const float f = UiScale();
  return engine::Vector2(static_cast<float>(options_.width) / f, static_cast<float>(options_.height) / f);
}

engine::Vector2 SampleContext::ScreenToCanvas(const engine::Vector2& screenPoint) const { return screenPoint / UiScale(); }

engine::UiCanvas& SampleContext::Canvas() {
  if (!canvas_) throw std::logic_error("The sample's canvas is gone");
  return *canvas_;
}

engine::Camera& SampleContext::Camera() {
  if (!camera_) throw std::logic_error("The sample's camera is gone");
  return *camera_;
}

SampleProbes& SampleContext::Probes() { return runtime_.Extension<SampleProbes>(); }

// Made on the first call, so a scene that never asks has none. If the manager has been destroyed,
// the next call makes another.
CoreModules::InputManagerSystem::InputManager& SampleContext::InputManager() {
  if (!inputManager_) {
    inputManager_ =
        engine::HandleOf(engine::Object::Create("InputManager").AddComponent<CoreModules::InputManagerSystem::InputManager>());
  }
  return *inputManager_;
}

void SampleContext::AddOperation(std::string name, std::function<void()> operation) {
  operations_[std::move(name)] = std::move(operation);
}

bool SampleContext::HasOperation(std::string_view name) const { return operations_.find(name) != operations_.end(); }

bool SampleContext::CallOperation(std::string_view name) {
  auto it = operations_.find(name);
  // A name registered with an empty function is treated like an unknown one.
  if (it == operations_.end() || !it->second) {
    engine::Log::Error("[Samples] Unknown operation: " + std::string(name));
    return false;
  }
  // The outcome of the guarded call is not looked at, so true means that the operation was found,
  // not that it succeeded.
  engine::Runtime::Guard(nullptr, [&] { it->second(); });
  return true;
}

// With no parent given this goes through Canvas(), which throws when the canvas is gone.
engine::UiRect& SampleContext::Node(const std::string& name, const Placement& p, engine::Transform* parent, bool graphic) {
  engine::Object& o = engine::Object::Create(name, parent ? *parent : Canvas().Transform());
  engine::UiRect& r = o.AddComponent<engine::UiRect>();
  r.SetAnchors(p.anchorMin, p.anchorMax);
  r.SetPivot(p.pivot);
  r.SetAnchoredPosition(p.position);
  r.SetSizeDelta(p.size);
  if (graphic) o.AddComponent<engine::Graphic>();
  return r;
}

engine::UiRect& SampleContext::Box(const std::string& name, float x, float y, float w, float h, engine::Transform* parent,
                                   bool graphic) {
  // Zero anchors and pivot measure (x, y) from the parent's lower-left corner to the node's own,
  // so under another parent the position is relative to that parent.
  return Node(name, Placement{{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}, parent, graphic);
}

// The font is 0.72 of the height, but at least 14 and at most the default size: a height of 30
// gives 21.6, and a height of 10 gives 14.
engine::UiText& SampleContext::Label(const std::string& name, float x, float y, float w, float h, std::string text,
                                     engine::Transform* parent) {
  engine::UiRect& r = Box(name, x, y, w, h, parent, false);
  engine::UiText& t = r.Owner().AddComponent<engine::UiText>();
  t.text = std::move(text);
  // Touches pass through the text to whatever lies beneath, such as a button under its caption.
  t.raycastTarget = false;
  // A line of text fits the label's height: a short box gets a smaller face, not a line
  // that spills over what lies below it.
  t.fontSize = std::clamp(h * 0.72f, 14.0f, t.fontSize);
  return t;
}

engine::Object& SampleContext::WorldObject(const std::string& name, const engine::Vector3& position) {
  engine::Object& o = engine::Object::Create(name);
  o.Transform().SetPosition(position);
  return o;
}

namespace {

// Keeps a status line's backdrop as wide as its text, so a longer value stays on dark.
class StatusBackdrop final : public engine::Component {
 public:
  engine::Handle<engine::UiText> text;
  float minWidth = 40.0f;

 protected:
  void OnStart() override { Fit(); }
  // Runs after the updates, so a text changed in this frame gets a fitting backdrop in the same
  // frame.
  void OnLateUpdate() override { Fit(); }

 private:
  void Fit() {
    engine::UiText* t = text.Get();
    auto* rect = Owner().GetComponent<engine::UiRect>();
    if (!t || !rect) return;
    // The text starts 10 units inside the backdrop, so the extra 22 leave 12 on the right: a text
    // 200 wide gets 222. An empty text falls back to minWidth, and its graphic is switched off
    // below.
    const float width = t->text.empty() ? 0.0f : t->GetPreferredValues().x + 22.0f;
    const engine::Vector2 size = rect->sizeDelta();
    // Differences of up to half a unit are ignored, which avoids setting the size again for tiny
    // changes.
    if (std::fabs(size.x - std::max(width, minWidth)) > 0.5f) rect->SetSizeDelta({std::max(width, minWidth), size.y});
    if (auto* g = Owner().GetComponent<engine::Graphic>()) {
      g->SetEnabled(!t->text.empty() && t->Owner().ActiveInHierarchy());
      // A dark text (a sample's red or blue state) reads on a light backdrop, a light one on dark.
      const engine::Color c = t->color;
      // Weighted brightness, green counting most: pure red gives 0.21 and gets the light backdrop,
      // while white gives 1 and gets the dark one.
      const bool dark = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 0.45f;
      g->color = dark ? engine::Color(0.9f, 0.91f, 0.93f, 0.9f) : engine::Color(0.04f, 0.05f, 0.08f, 0.78f);
    }
  }
};

}  // namespace

// Counts down from the top of the canvas: at a height of 720 the first line sits at 676 and the
// second at 642.
float SampleContext::NextStatusY() const {
  return CanvasSize().y - 10.0f - static_cast<float>(statusLines_ + 1) * StatusLineHeight;
}

engine::UiText& SampleContext::Status(const std::string& name, std::string text, float width) {
  // Must be read before the count goes up, or the line would skip a row.
  const float y = NextStatusY();
  ++statusLines_;
  engine::UiRect& back = Box(name + "Backdrop", 8.0f, y, width, StatusLineHeight - 4.0f);
  auto* backdrop = back.Owner().GetComponent<engine::Graphic>();
  backdrop->color = engine::Color(0.04f, 0.05f, 0.08f, 0.78f);
  backdrop->raycastTarget = false;
  engine::UiText& t = Label(name, 18.0f, y, width - 20.0f, StatusLineHeight - 4.0f, std::move(text));
  // Replaces the size Label derived from the box, 21.6 for its height of 30, so that all status
  // lines start alike.
  t.fontSize = StatusFontSize;
  t.wordWrapping = false;
  t.alignment = engine::TextAlignment::Left;
  t.color = engine::Color::white();
  // The given width is only the starting one; this component then fits the backdrop to the text.
  back.Owner().AddComponent<StatusBackdrop>().text = engine::HandleOf(t);
  return t;
}

engine::UiText& SampleContext::Caption(std::string text) {
  // Leaves 20 units on each side, 1240 on a canvas 1280 wide, and never goes below 100.
  const float width = std::max(100.0f, CanvasSize().x - 40.0f);
  engine::UiRect& back = Box("SceneCaptionBackdrop", 20.0f, 12.0f, width, CaptionHeight);
  auto* backdrop = back.Owner().GetComponent<engine::Graphic>();
  backdrop->color = engine::Color(0.04f, 0.05f, 0.08f, 0.78f);
  backdrop->raycastTarget = false;
  engine::UiText& t = Label("SceneCaption", 30.0f, 12.0f, width - 20.0f, CaptionHeight, std::move(text));
  t.fontSize = 20.0f;
  t.enableAutoSizing = true;
  t.fontSizeMin = 10.0f;
  t.fontSizeMax = 20.0f;
  t.wordWrapping = false;
  t.alignment = engine::TextAlignment::Center;
  t.color = engine::Color::white();
  t.raycastTarget = false;
  return t;
}

namespace {

class FollowedText final : public engine::Component {
 public:
  std::function<std::string()> value;
  void OnLateUpdate() override {
    if (!value) return;
    if (auto* t = Owner().GetComponent<engine::UiText>()) t->text = value();
  }
};

}  // namespace

// The text is set at once, so it is right before the first late update. The function runs each
// frame for as long as the component lives, so whatever it captures must last that long or be
// checked inside it. An empty function blanks the text and then leaves it alone.
void SampleContext::Follow(engine::UiText& text, std::function<std::string()> value) {
  auto& follow = text.Owner().AddComponent<FollowedText>();
  follow.value = std::move(value);
  text.text = follow.value ? follow.value() : std::string();
}

// Call it once per scene: the widening multiplies the camera's current values, so a second call on
// a narrow screen would widen the view again.
void SampleContext::FinishScene() {
  if (runtime_.FindFirst<engine::MeshRenderer>(true) && !runtime_.FindFirst<engine::Light>(true)) Sun(*this);
  // A height of zero or less would spoil the division below.
  if (!camera_ || options_.height <= 0) return;
  const float aspect = static_cast<float>(options_.width) / static_cast<float>(options_.height);
  // The small tolerance keeps rounding from widening a view that is already 16:9.
  if (aspect >= DesignAspect - 1e-3f) return;
  // At 960 x 720 the aspect is 1.333 and the factor 1.333, so an orthographic size of 5 becomes
  // 6.67 and the visible width stays the same.
  const float widen = DesignAspect / aspect;
  engine::Camera& c = *camera_;
  if (c.orthographic) {
    c.orthographicSize *= widen;
  } else {
    const float half = c.fieldOfView * 0.5f * 3.14159265f / 180.0f;
    // The tangent of the half angle is scaled, not the angle, because the visible width grows with
    // the tangent: 60 degrees with a factor of 1.333 becomes about 75.2, not 80. The cap of 170
    // keeps very narrow screens short of a flat angle.
    c.fieldOfView = std::min(2.0f * std::atan(std::tan(half) * widen) * 180.0f / 3.14159265f, 170.0f);
  }
}

}  // namespace Samples
