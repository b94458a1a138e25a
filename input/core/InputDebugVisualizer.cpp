/*
 * Listens to an input manager's events, keeps per-finger state from them and turns that state into
 * lines, boxes and labels for the debug GUI. The input handlers fill three maps keyed by finger id
 * (position, velocity, trail), while the gesture handlers only raise counters. OnGui rebuilds the
 * whole shape list from those maps and counters and draws it, so the drawing code never changes
 * the tracked state. Listening follows the component's enabled state, and the subscribed flag
 * keeps one set of subscriptions at a time. Positions are stored in screen coordinates and
 * converted to GUI coordinates only when shapes are built.
 */
#include "input/core/InputDebugVisualizer.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

namespace {

constexpr float kPi = 3.14159265358979f;
// Each circle is 32 straight lines, so one line spans 360 / 32 = 11.25 degrees.
constexpr int kCircleSegments = 32;
constexpr float kCircleThickness = 2.0f;
constexpr float kPanelWidth = 250.0f;
// Must hold the header and the twelve rows that BuildOverlay lays out; at font size 12 they take
// 225 pixels, and size 16 is the largest that fits, with 277.
constexpr float kPanelHeight = 280.0f;
constexpr float kPanelMargin = 10.0f;
constexpr float kSpace = 5.0f;
// The text style's inner margins: 5 left and right, 2 top and bottom.
constexpr float kTextMarginX = 5.0f;
constexpr float kTextMarginY = 2.0f;
// The GUI's default font is monospaced: 7 pixels per character at 13 pixels.
constexpr float kGlyphWidthPerPixel = 7.0f / 13.0f;

// The GUI draws plain text: rich-text tags are dropped, the words kept.
std::string StripRichText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // compare stops at the end of the string, so a cut-off tail such as "<b" does not match and is
    // copied as text. Only these two exact tags are dropped: "<b>Mode:</b> X" becomes "Mode: X".
    if (text.compare(i, 3, "<b>") == 0) {
      i += 3;
    } else if (text.compare(i, 4, "</b>") == 0) {
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

// Copies the manager handle and the display settings only. Subscriptions, trails, positions and
// counters start empty, so the copy must subscribe for itself when it is enabled.
InputDebugVisualizer::InputDebugVisualizer(const InputDebugVisualizer& other)
    : engine::Component(other),
      _inputManager(other._inputManager),
      _showTouchPoints(other._showTouchPoints),
      _showGestureTrails(other._showGestureTrails),
      _showDebugText(other._showDebugText),
      _showInputIDs(other._showInputIDs),
      _showVelocityVectors(other._showVelocityVectors),
      _touchColor(other._touchColor),
      _trailColor(other._trailColor),
      _velocityColor(other._velocityColor),
      _touchRadius(other._touchRadius),
      _trailThickness(other._trailThickness),
      _textPosition(other._textPosition),
      _fontSize(other._fontSize),
      _panelBackgroundColor(other._panelBackgroundColor) {}

void InputDebugVisualizer::OnCreate() {
  // A manager assigned beforehand wins over the scene search. If none is found the handle stays
  // empty, and Subscribe does nothing until SetInputManager supplies one.
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
}

void InputDebugVisualizer::OnEnable() { Subscribe(); }
void InputDebugVisualizer::OnDisable() { Unsubscribe(); }

void InputDebugVisualizer::SetInputManager(InputManager* manager) {
  // Must come before the new Subscribe, which returns early while the subscribed flag is set;
  // without it the listeners would stay on the old manager. A disabled component only stores the
  // handle, and OnEnable subscribes later.
  Unsubscribe();
  _inputManager = manager ? engine::HandleOf(*manager) : engine::Handle<InputManager>();
  if (manager && Enabled()) Subscribe();
}

void InputDebugVisualizer::Subscribe() {
  InputManager* m = _inputManager.Get();
  // A second call while subscribed would overwrite the live tokens, so it is turned away. The flag
  // stays false when there is no manager, which lets a later call succeed.
  if (!m || _subscribed) return;
  // The index runs through all ten slots of the token array; another event needs a larger array as
  // well.
  std::size_t i = 0;
  _subscriptions[i++] = m->OnInputBegan().Listen(PayloadHandler<InputData>(this, &InputDebugVisualizer::HandleInputBegan));
  _subscriptions[i++] = m->OnInputMoved().Listen(PayloadHandler<InputData>(this, &InputDebugVisualizer::HandleInputMoved));
  _subscriptions[i++] = m->OnInputEnded().Listen(PayloadHandler<InputData>(this, &InputDebugVisualizer::HandleInputEnded));
  _subscriptions[i++] = m->OnTap().Listen(PayloadHandler<TapData>(this, &InputDebugVisualizer::HandleTap));
  _subscriptions[i++] = m->OnDragBegan().Listen(PayloadHandler<DragData>(this, &InputDebugVisualizer::HandleDragBegan));
  _subscriptions[i++] = m->OnDragging().Listen(PayloadHandler<DragData>(this, &InputDebugVisualizer::HandleDragging));
  _subscriptions[i++] = m->OnDragEnded().Listen(PayloadHandler<DragData>(this, &InputDebugVisualizer::HandleDragEnded));
  _subscriptions[i++] = m->OnSwipe().Listen(PayloadHandler<SwipeData>(this, &InputDebugVisualizer::HandleSwipe));
  _subscriptions[i++] = m->OnHoldBegan().Listen(PayloadHandler<HoldData>(this, &InputDebugVisualizer::HandleHoldBegan));
  _subscriptions[i++] = m->OnPinchBegan().Listen(PayloadHandler<PinchData>(this, &InputDebugVisualizer::HandlePinchBegan));
  _subscribed = true;
}

// A manager already gone took its events with it; the tokens then do nothing.
void InputDebugVisualizer::Unsubscribe() {
  for (engine::Subscription& s : _subscriptions) s.Reset();
  _subscribed = false;
}

// Clears only the gesture counters; the frame rate, trails and positions are kept.
void InputDebugVisualizer::ResetGestureCounts() { _tapCount = _dragCount = _swipeCount = _holdCount = _pinchCount = 0; }

void InputDebugVisualizer::HandleInputBegan(const std::shared_ptr<InputData>& data) {
  if (!data) return;
  _currentPositions.Set(data->FingerID, data->ScreenPosition);
  // Replaces any trail left under the same finger id, so a new touch is not joined to an old path.
  // One point draws nothing yet, because BuildOverlay needs two for a line.
  _trails.Set(data->FingerID, std::vector<engine::Vector2>{data->ScreenPosition});
}

void InputDebugVisualizer::HandleInputMoved(const std::shared_ptr<InputData>& data) {
  if (!data) return;
  const int id = data->FingerID;
  const engine::Vector2* stored = _currentPositions.Find(id);
  // Copied by value before Set overwrites the stored position. A finger with no stored position
  // uses its current one, which gives a velocity of zero.
  const engine::Vector2 previous = stored ? *stored : data->ScreenPosition;
  _currentPositions.Set(id, data->ScreenPosition);
  const float dt = detail::DeltaTime();
  // Displacement over frame time: from (100, 100) to (110, 100) in 0.02 s gives (500, 0) pixels
  // per second. A zero frame time yields zero velocity instead of a division by zero.
  _velocities.Set(id, dt > 0.0f ? engine::Vector2((data->ScreenPosition - previous) / dt) : engine::Vector2::zero());
  // Moves extend an existing trail but never start one, so after ClearTrails a finger still down
  // gets no trail until its next began event.
  if (auto* trail = _trails.Find(id)) {
    trail->push_back(data->ScreenPosition);
    // Drops the oldest point once a 51st is added, so the trail keeps the latest 50.
    if (static_cast<int>(trail->size()) > MaxTrailPoints) trail->erase(trail->begin());
  }
}

void InputDebugVisualizer::HandleInputEnded(const std::shared_ptr<InputData>& data) {
  if (!data) return;
  const int id = data->FingerID;
  // Position and velocity go at once, so the circle and arrow vanish with the touch. The trail
  // outlives them until FadeTrail removes it.
  _currentPositions.Erase(id);
  _velocities.Erase(id);
  if (_trails.Contains(id)) StartRoutine(FadeTrail(id));
}

engine::Routine InputDebugVisualizer::FadeTrail(int fingerID) {
  co_await engine::WaitSeconds(TrailFadeSeconds);
  // Looked up again after the wait, since ClearTrails may have removed the trail in the meantime.
  // The id is held by value, so it stays valid while the routine is suspended.
  if (auto* trail = _trails.Find(fingerID)) {
    trail->clear();
    _trails.Erase(fingerID);
  }
}

void InputDebugVisualizer::HandleTap(const std::shared_ptr<TapData>&) { ++_tapCount; }
void InputDebugVisualizer::HandleDragBegan(const std::shared_ptr<DragData>&) { ++_dragCount; }
void InputDebugVisualizer::HandleDragging(const std::shared_ptr<DragData>&) {}
void InputDebugVisualizer::HandleDragEnded(const std::shared_ptr<DragData>&) {}
void InputDebugVisualizer::HandleSwipe(const std::shared_ptr<SwipeData>&) { ++_swipeCount; }
void InputDebugVisualizer::HandleHoldBegan(const std::shared_ptr<HoldData>&) { ++_holdCount; }
void InputDebugVisualizer::HandlePinchBegan(const std::shared_ptr<PinchData>&) { ++_pinchCount; }

void InputDebugVisualizer::OnUpdate() {
  ++_fpsFrames;
  const float now = detail::Now();
  // Frames are counted until at least one second has passed and that count is shown unscaled, so
  // the panel reads 0 until the first window closes.
  if (now - _fpsWindowStart >= 1.0f) {
    _currentFps = _fpsFrames;
    _fpsFrames = 0;
    _fpsWindowStart = now;
  }
  for (auto it = _trails.begin(); it != _trails.end();) {
    if (!_currentPositions.Contains(it->first) && it->second.empty()) {
      // The id is copied first because it->first belongs to the entry being erased. The scan then
      // restarts from the beginning instead of using an iterator from before the erase.
      const int id = it->first;
      _trails.Erase(id);
      it = _trails.begin();
    } else {
      ++it;
    }
  }
}

engine::Rect InputDebugVisualizer::PanelRect() const {
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // On a 1920 x 1080 screen right is 1920 - 250 - 10 = 1660 and bottom is 1080 - 280 - 10 = 790;
  // GUI y grows downwards.
  const float right = w - kPanelWidth - kPanelMargin;
  const float bottom = h - kPanelHeight - kPanelMargin;
  switch (_textPosition) {
    case DebugTextPosition::TopRight: return {right, kPanelMargin, kPanelWidth, kPanelHeight};
    case DebugTextPosition::BottomLeft: return {kPanelMargin, bottom, kPanelWidth, kPanelHeight};
    case DebugTextPosition::BottomRight: return {right, bottom, kPanelWidth, kPanelHeight};
    case DebugTextPosition::TopLeft:
    default: return {kPanelMargin, kPanelMargin, kPanelWidth, kPanelHeight};
  }
}

std::vector<std::string> InputDebugVisualizer::PanelLines() const {
  const InputManager* m = _inputManager.Get();
  const int active = static_cast<int>(_currentPositions.Size());
  const int trails = static_cast<int>(_trails.Size());
  std::vector<std::string> lines;
  lines.emplace_back("INPUT DEBUG INFO");
  lines.push_back(std::string("<b>Status:</b> ") + (m && m->IsEnabled() ? "Enabled" : "Disabled"));
  lines.push_back("<b>Mode:</b> " + (m ? engine::ToString(m->CurrentMode()) : std::string("N/A")));
  lines.push_back(engine::Format("<b>Active Inputs:</b> {0}", active));
  lines.emplace_back("<b>GESTURE COUNTS:</b>");
  lines.push_back(engine::Format("  Taps: {0}", _tapCount));
  lines.push_back(engine::Format("  Drags: {0}", _dragCount));
  lines.push_back(engine::Format("  Swipes: {0}", _swipeCount));
  lines.push_back(engine::Format("  Holds: {0}", _holdCount));
  lines.push_back(engine::Format("  Pinches: {0}", _pinchCount));
  lines.emplace_back("<b>PERFORMANCE:</b>");
  lines.push_back(engine::Format("  FPS: {0}", _currentFps));
  lines.push_back(engine::Format("  Active Trails: {0}", trails));
  return lines;
}

void InputDebugVisualizer::AddLine(std::vector<OverlayShape>& shapes, engine::Vector2 a, engine::Vector2 b,
                                   const engine::Color& color, float thickness) const {
  // Expects both points in screen coordinates; points already converted for the GUI would be
  // flipped twice.
  const float h = static_cast<float>(engine::Screen::Height());
  shapes.push_back(OverlayShape::Line(ScreenPointToGui(a, h), ScreenPointToGui(b, h), color, thickness));
}

void InputDebugVisualizer::BuildOverlay(std::vector<OverlayShape>& shapes) const {
  shapes.clear();
  const float h = static_cast<float>(engine::Screen::Height());
  if (_showTouchPoints) {
    for (const auto& [id, p] : _currentPositions) {
      // Converted once here, so the circle's lines are pushed directly and do not go through
      // AddLine.
      const engine::Vector2 c = ScreenPointToGui(p, h);
      const float step = 2.0f * kPi / static_cast<float>(kCircleSegments);
      for (int k = 0; k < kCircleSegments; ++k) {
        const float a0 = static_cast<float>(k) * step;
        const float a1 = static_cast<float>(k + 1) * step;
        shapes.push_back(OverlayShape::Line({c.x + _touchRadius * std::cos(a0), c.y + _touchRadius * std::sin(a0)},
                                            {c.x + _touchRadius * std::cos(a1), c.y + _touchRadius * std::sin(a1)},
                                            _touchColor, kCircleThickness));
      }
      // Nested in the touch-point branch, so hiding the circles hides the ids too.
      if (_showInputIDs) {
        shapes.push_back(OverlayShape::Label({c.x + _touchRadius, c.y + _touchRadius, 50.0f, 20.0f}, engine::Format("#{0}", id),
                                             engine::Color::white(), static_cast<float>(_fontSize)));
      }
    }
  }
  if (_showGestureTrails) {
    for (const auto& [id, trail] : _trails) {
      const std::size_t n = trail.size();
      if (n < 2) continue;
      for (std::size_t i = 1; i < n; ++i) {
        engine::Color color = _trailColor;
        // Opacity rises towards the finger: with four points and a trail alpha of 0.6 the three
        // lines get 0.15, 0.3 and 0.45.
        color.a = _trailColor.a * static_cast<float>(i) / static_cast<float>(n);
        AddLine(shapes, trail[i - 1], trail[i], color, _trailThickness);
      }
    }
  }
  if (_showVelocityVectors) {
    for (const auto& [id, velocity] : _velocities) {
      const engine::Vector2* p = _currentPositions.Find(id);
      if (!p) continue;
      // The arrow shows a tenth of a second of travel: 500 pixels per second draws a 50-pixel
      // shaft.
      const engine::Vector2 tip(*p + velocity * 0.1f);
      AddLine(shapes, *p, tip, _velocityColor, _trailThickness);
      const engine::Vector2 shaft(tip - *p);
      const float length = shaft.magnitude();
      // A near-zero shaft has no direction; the zero vector avoids dividing by it and collapses
      // the arrowhead onto the tip.
      const engine::Vector2 d = length > 0.00001f ? engine::Vector2(shaft / length) : engine::Vector2::zero();
      const engine::Vector2 side(-d.y, d.x);
      // The head's two strokes end 10 pixels back along the shaft and 5 to either side: for a tip
      // at (150, 100) pointing right they end at (140, 105) and (140, 95).
      AddLine(shapes, tip, engine::Vector2(tip - d * 10.0f + side * 5.0f), _velocityColor, _trailThickness);
      AddLine(shapes, tip, engine::Vector2(tip - d * 10.0f - side * 5.0f), _velocityColor, _trailThickness);
    }
  }
  if (_showDebugText) {
    const engine::Rect panel = PanelRect();
    shapes.push_back(OverlayShape::Box(panel, _panelBackgroundColor));
    const std::vector<std::string> lines = PanelLines();
    const float text = static_cast<float>(_fontSize);
    const float header = text + 2.0f;
    float y = panel.y;
    // The header, centred.
    const float headerWidth = kGlyphWidthPerPixel * header * static_cast<float>(lines[0].size());
    shapes.push_back(OverlayShape::Label({panel.x + (panel.width - headerWidth) * 0.5f, y + kTextMarginY, headerWidth, header},
                                         lines[0], engine::Color::white(), header));
    // At font size 12 the header is 14 high, so the first row starts 14 + 4 + 5 = 23 below the
    // panel's top and later rows follow every 16.
    y += header + 2.0f * kTextMarginY + kSpace;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      shapes.push_back(OverlayShape::Label({panel.x + kTextMarginX, y + kTextMarginY, panel.width - 2.0f * kTextMarginX, text},
                                           StripRichText(lines[i]), engine::Color::white(), text));
      y += text + 2.0f * kTextMarginY;
      // Spaces after the active-input count and after the gesture counts.
      if (i == 3 || i == 9) y += kSpace;
    }
  }
}

void InputDebugVisualizer::OnGui() {
  // The member vector is reused between calls, so its storage need not be allocated anew each
  // time; BuildOverlay clears the old shapes first.
  BuildOverlay(_overlayScratch);
  DrawOverlayShapes(_overlayScratch);
}

}  // namespace CoreModules::InputManagerSystem
