/*
 * Reacts to pinch callbacks from a ScaleInput on the same object, in one component that limits a
 * target's size and one that displays the gesture. OnCreate resolves handles and builds the helper
 * components, and OnEnable then subscribes through the handle found there, so creation has to come
 * first. The scaler does not work out the pinch scale: it reads the target's scale as it stands,
 * corrects it and gives feedback. The visualizer stores what the callbacks bring, samples the
 * finger positions in OnUpdate and draws the stored values in OnGui.
 */
#include "samples/input/sensors/ObjectScaleSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManager::Examples::Gestures {

// --- 3D object scaler ----------------------------------------------------------------------

void ObjectScaler3D::OnCreate() {
  if (auto* own = GetComponent<ScaleInput>()) _scaleInput = engine::HandleOf(*own);
  // With no target assigned, the component works on its own object.
  if (!_targetObject) _targetObject = engine::Handle<engine::Transform>(&Transform(), Owner().GetHandle().Ref());
  engine::Transform* target = _targetObject.Get();
  if (target) {
    // The renderer is looked up on the target's own object, not on its children. Without one there
    // is no world size to measure, and ValidateScaleConstraints returns early.
    if (auto* r = target->Owner().GetComponent<engine::Renderer>()) _targetRenderer = engine::HandleOf(*r);
  }
  if (!_scaleInput) {
    ::InputManagerSystemLog::Error("[ObjectScaler3D] ScaleInput component not found!", this);
    // Creation carries on after disabling, so ResetScale and SetScale still have a target and an
    // original scale to work with.
    SetEnabled(false);
  }
  if (target) _originalScale = _lastValidScale = target->localScale();
  // One source serves both clips. With neither clip set no source is added, and Play does nothing.
  if (_scaleStartSound || _scaleEndSound) {
    auto& source = Owner().AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    _audioSource = engine::HandleOf(source);
  }
  if (const engine::Object* prefab = _boundingBoxPrefab.Get(); prefab && _showScaleIndicator && target) {
    // Instantiated under the target and hidden until HandleScaleStart shows it.
    engine::Object& box = engine::Object::Instantiate(*prefab, target);
    box.SetActive(false);
    _boundingBoxInstance = box.GetHandle();
  }
}

void ObjectScaler3D::OnEnable() { Listen(_scaleInput.Get()); }
void ObjectScaler3D::OnDisable() { Unlisten(); }

void ObjectScaler3D::OnUpdate() {
  // Runs outside a pinch too, so a scale set through SetScale or ResetScale is also brought within
  // the world-size limits.
  if (_useSizeConstraints) ValidateScaleConstraints();
}

void ObjectScaler3D::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (_audioSource && clip) Samples::PlaySound(_audioSource, clip, 1.0f);
}

void ObjectScaler3D::ShowBox(bool shown) {
  if (engine::Object* box = _boundingBoxInstance.Get()) box->SetActive(shown);
}

void ObjectScaler3D::HandleScaleStart(float) {
  Play(_scaleStartSound);
  ShowBox(true);
}

void ObjectScaler3D::HandleScaling(float, float) {
  // The correction comes before the measurement. The other way round, the box would be sized from
  // the uncorrected scale.
  if (_useSizeConstraints) ValidateScaleConstraints();
  engine::Object* box = _boundingBoxInstance.Get();
  if (box && _targetRenderer) box->Transform().SetLocalScale(GetWorldSize());
}

void ObjectScaler3D::HandleScaleComplete(float, float) {
  Play(_scaleEndSound);
  ShowBox(false);
  if (const engine::Transform* target = _targetObject.Get()) _lastValidScale = target->localScale();
}

engine::Vector3 ObjectScaler3D::GetWorldSize() const {
  const engine::Renderer* r = _targetRenderer.Get();
  return r ? r->WorldBounds().size() : engine::Vector3();
}

void ObjectScaler3D::ValidateScaleConstraints() {
  engine::Transform* target = _targetObject.Get();
  if (!target || !_targetRenderer) return;
  // Limits apply to world size but the correction is written to the local scale, as a ratio. With
  // a size of 3, a scale of 3 and a maximum of 2.5, the factor is 2.5 / 3 and the new scale is
  // 2.5.
  const engine::Vector3 w = GetWorldSize();
  engine::Vector3 s = target->localScale();
  bool changed = false;
  const auto axis = [&changed](float size, float low, float high, float& scale) {
    // A flat axis (no size) cannot be corrected by a factor: left alone, never divided by.
    if (!(size > 0.0f) || (size >= low && size <= high)) return;
    // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it and the
    // minimum wins.
    scale *= std::clamp(size, low, std::max(low, high)) / size;
    changed = true;
  };
  axis(w.x, _minSize.x, _maxSize.x, s.x);
  axis(w.y, _minSize.y, _maxSize.y, s.y);
  axis(w.z, _minSize.z, _maxSize.z, s.z);
  if (changed) target->SetLocalScale(s);
}

// Goes back to the scale read in OnCreate without applying _minScale or _maxScale.
void ObjectScaler3D::ResetScale() {
  _lastValidScale = _originalScale;
  if (engine::Transform* target = _targetObject.Get()) target->SetLocalScale(_originalScale);
}

void ObjectScaler3D::SetScale(const engine::Vector3& scale) {
  const float high = std::max(_minScale, _maxScale);
  // NaN and infinity become the minimum, since a NaN would pass through std::clamp unchanged. With
  // limits 0.1 and 10, an input of (0.05, 20, NaN) gives (0.1, 10, 0.1).
  const auto limit = [&](float v) { return std::isfinite(v) ? std::clamp(v, _minScale, high) : _minScale; };
  _lastValidScale = engine::Vector3(limit(scale.x), limit(scale.y), limit(scale.z));
  if (engine::Transform* target = _targetObject.Get()) target->SetLocalScale(_lastValidScale);
}

// --- pinch view ----------------------------------------------------------------------------

void ScaleVisualizer::OnCreate() {
  if (auto* own = GetComponent<ScaleInput>()) _scaleInput = engine::HandleOf(*own);
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  if (!_scaleInput) {
    ::InputManagerSystemLog::Error("[ScaleVisualizer] ScaleInput component not found!", this);
    SetEnabled(false);
  }
  if (_showPinchLine) {
    auto& line = Owner().AddComponent<engine::LineRenderer>();
    line.style.startWidth = line.style.endWidth = _lineWidth;
    line.SetPositionCount(2);
    // OnUpdate supplies world positions, so the line must not apply its own object's transform to
    // them.
    line.useWorldSpace = true;
    line.SetEnabled(false);
    std::shared_ptr<engine::Material> material = _lineMaterial;
    // The fallback material is tinted here; an assigned material keeps its own colour at creation.
    if (!material) {
      material = engine::Material::Create("Sprites/Default");
      material->SetColor("_Color", _lineColor);
    }
    line.SetSharedMaterial(material);
    line.style.startColor = line.style.endColor = _lineColor;
    _lineRenderer = engine::HandleOf(line);
  }
  _textStyle.fontSize = _fontSize;
  _textStyle.color = _textColor;
  _textStyle.bold = true;
  _textStyle.upperLeft = true;
}

void ScaleVisualizer::OnEnable() { Listen(_scaleInput.Get()); }
void ScaleVisualizer::OnDisable() { Unlisten(); }

void ScaleVisualizer::ShowLine(bool shown) {
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(shown);
}

void ScaleVisualizer::HandleScaleStart(float initialScale) {
  _isScaling = true;
  _currentScale = initialScale;
  ShowLine(_showPinchLine);
}

void ScaleVisualizer::HandleScaling(float scale, float delta) {
  _currentScale = scale;
  _deltaScale = delta;
}

void ScaleVisualizer::HandleScaleComplete(float, float) {
  _isScaling = false;
  ShowLine(false);
}

void ScaleVisualizer::SetLineColor(const engine::Color& colour) {
  _lineColor = colour;
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) return;
  line->style.startColor = line->style.endColor = colour;
  // The tint goes to the shared material as well as to the line's end colours, so a colour held in
  // the material changes too.
  if (std::shared_ptr<engine::Material> material = line->SharedMaterial()) material->SetColor("_Color", colour);
}

void ScaleVisualizer::TogglePinchLine() {
  _showPinchLine = !_showPinchLine;
  // Turning the line on between pinches leaves it hidden; the next HandleScaleStart shows it.
  ShowLine(_showPinchLine && _isScaling);
}

void ScaleVisualizer::OnUpdate() {
  if (!_isScaling) return;
  const auto& touches = engine::Input::Touches();
  if (touches.size() >= 2) {
    _finger1Position = touches[0].position;
    // With a single touch the mouse position stands in for the second finger. With no touches the
    // previous positions stay.
    _finger2Position = touches[1].position;
  } else if (touches.size() == 1) {
    const engine::Vector3 mouse = engine::Input::MousePosition();
    _finger1Position = touches[0].position;
    _finger2Position = engine::Vector2(mouse.x, mouse.y);
  }
  _pinchDistance = engine::Vector2::Distance(_finger1Position, _finger2Position);
  engine::LineRenderer* line = _lineRenderer.Get();
  const engine::Camera* camera = _mainCamera.Get();
  // The distance is computed before this return, so the info box stays current when the line is
  // off or there is no camera.
  if (!_showPinchLine || !line || !line->Enabled() || !camera) return;
  line->SetPosition(0, camera->ScreenToWorldPoint(engine::Vector3(_finger1Position.x, _finger1Position.y, 10.0f)));
  line->SetPosition(1, camera->ScreenToWorldPoint(engine::Vector3(_finger2Position.x, _finger2Position.y, 10.0f)));
}

std::vector<std::string> ScaleVisualizer::InfoLines() const {
  // An empty list is also how OnGui learns that there is nothing to draw.
  if (!_showInfoText || !_isScaling) return {};
  return {"<b>Scale Visualization</b>", engine::Format("Current Scale: {0:F3}", _currentScale),
          engine::Format("Delta Scale: {0:F4}", _deltaScale), engine::Format("Pinch Distance: {0:F1} px", _pinchDistance),
          engine::Format("Fingers: {0}", engine::Input::TouchCount())};
}

void ScaleVisualizer::OnGui() {
  const std::vector<std::string> lines = InfoLines();
  if (lines.empty()) return;
  // Row height. At font size 16 it is 21, so the labels start at y = 20, 41, 62, 83 and 104 and
  // end at 125, inside a box that reaches from 10 to 135.
  const float a = static_cast<float>(_textStyle.fontSize + 5);
  engine::Gui::Box(engine::Rect(10, 10, 300, InfoBoxHeight()));
  for (std::size_t k = 0; k < lines.size(); ++k)
    engine::Gui::Label(engine::Rect(20, 20 + static_cast<float>(k) * a, 280, a), lines[k], _textStyle.color,
                       static_cast<float>(_textStyle.fontSize));
}

}  // namespace CoreModules::InputManager::Examples::Gestures
