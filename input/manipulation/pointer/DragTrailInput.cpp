/*
 * Turns the input manager's touch events into world-space lines, with one entry in _activeTrails
 * per finger id. A began event takes an object from the pool or builds one, styles it and stores
 * it; moves add points to it; an end either marks it as fading or gives it back at once. OnUpdate
 * then carries the fades forward and gives finished trails back. OnCreate has to run before the
 * first touch, because it makes the container that new trail objects are placed under.
 */
#include "input/manipulation/pointer/DragTrailInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Gradient.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Pointer {

void DragTrailInput::SetTrailWidth(float width) {
  _trailWidth = std::max(width, 1.0f);
  for (auto& [id, t] : _activeTrails) {
    if (auto* line = t.LineRenderer.Get()) line->style.startWidth = line->style.endWidth = _trailWidth / 100.0f;
  }
}

void DragTrailInput::SetTrailColor(const engine::Color& color) {
  _trailColor = color;
  for (auto& [id, t] : _activeTrails) {
    engine::LineRenderer* line = t.LineRenderer.Get();
    // A fading trail keeps its colours, since writing the new one here would bring back the alpha
    // that the fade has already lowered.
    if (!line || t.IsFading) continue;
    line->style.startColor = color;
    if (!_useGradient) line->style.endColor = color;
  }
}

// The pointer leads into the map, so it is good until that finger's trail is cleared; trails added
// for other fingers do not move it. An unknown finger gives null.
const DragTrailInput::TrailData* DragTrailInput::GetTrail(int fingerID) const {
  const auto it = _activeTrails.find(fingerID);
  return it == _activeTrails.end() ? nullptr : &it->second;
}

std::size_t DragTrailInput::PoolCap() const {
  // With a pool size of 5 and 8 simultaneous trails the cap is 8. The 0 keeps negative settings
  // from turning into a huge unsigned number in the cast.
  return static_cast<std::size_t>(std::max({_poolSize, _maxSimultaneousTrails, 0}));
}

void DragTrailInput::OnCreate() {
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
  if (!_inputManager) InputManagerSystemLog::Error("[DragTrailInput] Không tìm thấy InputManager trong scene!", this);
  if (!_targetCamera) {
    if (engine::Camera* main = engine::Camera::Main()) _targetCamera = engine::HandleOf(*main);
  }
  // Made before the pool is filled, because CreateTrailObject returns null without a container.
  _trailContainer = engine::Object::Create("TrailContainer", Transform()).GetHandle();
  if (!_usePooling) return;
  for (int i = 0; i < _poolSize; ++i) {
    if (engine::Object* o = CreateTrailObject()) {
      o->SetActive(false);
      _trailPool.push_back(o->GetHandle());
    }
  }
}

void DragTrailInput::OnEnable() {
  InputManager* m = _inputManager.Get();
  // A set _subscribedTo means the handlers are already attached; adding them again would run each
  // of them twice per event.
  if (!m || _subscribedTo) return;
  m->OnInputBegan() += PayloadHandler<InputData>(this, &DragTrailInput::HandleBegan);
  m->OnInputMoved() += PayloadHandler<InputData>(this, &DragTrailInput::HandleMoved);
  m->OnInputEnded() += PayloadHandler<InputData>(this, &DragTrailInput::HandleEnded);
  // A cancelled touch ends its trail exactly as a lift does, so no trail is left waiting for an
  // end that will not come.
  m->OnInputCanceled() += PayloadHandler<InputData>(this, &DragTrailInput::HandleEnded);
  // Remembers the manager that was really subscribed to, so OnDisable detaches from that one even
  // if _inputManager has been pointed elsewhere since.
  _subscribedTo = _inputManager;
}

void DragTrailInput::OnDisable() {
  if (InputManager* m = _subscribedTo.Get()) {
    m->OnInputBegan() -= PayloadHandler<InputData>(this, &DragTrailInput::HandleBegan);
    m->OnInputMoved() -= PayloadHandler<InputData>(this, &DragTrailInput::HandleMoved);
    m->OnInputEnded() -= PayloadHandler<InputData>(this, &DragTrailInput::HandleEnded);
    m->OnInputCanceled() -= PayloadHandler<InputData>(this, &DragTrailInput::HandleEnded);
  }
  _subscribedTo = {};
}

void DragTrailInput::OnDestroy() {
  OnDisable();
  // Has to come before the pool is emptied: clearing can push objects back into the pool, and the
  // loop below then destroys them too.
  ClearAllTrails();
  for (const auto& h : _trailPool) {
    if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
  }
  _trailPool.clear();
  if (engine::Object* c = _trailContainer.Get()) engine::Object::Destroy(*c);
}

// Builds from the prefab when one is set, otherwise from a blank object, and adds a LineRenderer
// if there is none. The line starts with no points; the caller decides whether the object goes to
// the pool or to a finger.
engine::Object* DragTrailInput::CreateTrailObject() {
  engine::Object* container = _trailContainer.Get();
  if (!container) return nullptr;
  const engine::Object* prefab = _trailPrefab.Get();
  engine::Object& o = prefab ? engine::Object::Instantiate(*prefab, &container->Transform())
                             : engine::Object::Create("Trail", container->Transform());
  engine::LineRenderer* line = o.GetComponent<engine::LineRenderer>();
  if (!line) line = &o.AddComponent<engine::LineRenderer>();
  Style(*line);
  // Points are stored in world coordinates, so the drawn line stays where it was laid even when
  // the object owning the container moves.
  line->useWorldSpace = true;
  line->SetPositionCount(0);
  line->style.numCapVertices = 5;
  line->style.numCornerVertices = 5;
  return &o;
}

// A pooled trail was styled when it was made; the colour, width or material may have
// changed since, so every trail taken for a new touch is styled again.
void DragTrailInput::Style(engine::LineRenderer& line) {
  // Made at first need and then shared by the trails styled later.
  if (!_trailMaterial) _trailMaterial = engine::Material::Create("Sprites/Default");
  line.SetSharedMaterials({_trailMaterial});
  line.style.startWidth = line.style.endWidth = _trailWidth / 100.0f;
  if (_useGradient) {
    engine::Gradient g;
    g.SetKeys({{_trailColor, 0.0f}, {_trailEndColor, 1.0f}}, {{_trailColor.a, 0.0f}, {_trailEndColor.a, 1.0f}});
    line.style.colorGradient = g;
    line.style.startColor = _trailColor;
    line.style.endColor = _trailEndColor;
  } else {
    // A reused line may still carry a gradient from an earlier styling, which would override the
    // plain colour set next.
    line.style.colorGradient.reset();
    line.style.startColor = line.style.endColor = _trailColor;
  }
}

engine::Object* DragTrailInput::GetTrailFromPool() {
  // Handles whose object is gone are dropped until a live one turns up. With pooling off or the
  // pool empty, a new object is built instead.
  while (_usePooling && !_trailPool.empty()) {
    engine::Object* o = _trailPool.front().Get();
    _trailPool.pop_front();
    if (!o) continue;  // destroyed by someone else meanwhile
    o->SetActive(true);
    return o;
  }
  return CreateTrailObject();
}

// Empties the trail and passes its object on, but leaves the map entry in place; ClearTrail and
// ClearAllTrails remove that themselves.
void DragTrailInput::ReturnTrailToPool(TrailData& trail) {
  trail.Points.clear();
  trail.IsFading = false;
  if (engine::LineRenderer* line = trail.LineRenderer.Get()) {
    line->SetPositionCount(0);
    // Undoes what a fade did to the alpha, so the object does not go into the pool half
    // transparent.
    SetAlpha(*line, 1.0f);
  }
  engine::Object* o = trail.TrailObject.Get();
  if (!o) return;
  // The pool keeps no more objects than can be in use at once; the rest go.
  if (_usePooling && _trailPool.size() < PoolCap()) {
    o->SetActive(false);
    _trailPool.push_back(o->GetHandle());
  } else {
    engine::Object::Destroy(*o);
  }
}

engine::Vector3 DragTrailInput::ScreenToWorldPoint(engine::Vector2 screen) const {
  const engine::Camera* camera = _targetCamera.Get();
  if (!camera) return engine::Vector3();
  // The z passed in is a distance from the camera. A camera at z = -10 with _trailDepth 0 asks for
  // 10, which lands on z = 0 when it looks straight along +z.
  return camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, _trailDepth + std::fabs(camera->Transform().position().z)));
}

void DragTrailInput::HandleBegan(const std::shared_ptr<InputData>& data) {
  if (!data) return;
  if (!_supportMultiTouch && !_activeTrails.empty()) return;
  // Trails that are still fading count toward this limit. A touch turned away here gets no entry,
  // so its later moves and its end find nothing and are ignored.
  if (static_cast<int>(_activeTrails.size()) >= _maxSimultaneousTrails) return;
  engine::Object* o = GetTrailFromPool();
  if (!o) {
    InputManagerSystemLog::Error("[DragTrailInput] Failed to get trail object from pool!", this);
    return;
  }
  engine::LineRenderer* line = o->GetComponent<engine::LineRenderer>();
  if (!line) {
    InputManagerSystemLog::Error("[DragTrailInput] Trail object missing LineRenderer component!", this);
    engine::Object::Destroy(*o);
    return;
  }
  Style(*line);
  TrailData t;
  t.TrailObject = o->GetHandle();
  t.LineRenderer = engine::HandleOf(*line);
  t.StartTime = engine::Time::Now();
  const engine::Vector3 p = ScreenToWorldPoint(data->ScreenPosition);
  t.Points.push_back(p);
  line->SetPositionCount(1);
  line->SetPosition(0, p);
  // A finger id can come back while its former trail is still fading. That trail is given back
  // first; overwriting the entry would lose track of its object.
  if (_activeTrails.count(data->FingerID) != 0) ClearTrail(data->FingerID);
  _activeTrails[data->FingerID] = std::move(t);
  // Sent after the trail is stored, so a listener can already look it up with GetTrail.
  _onTrailStarted.Invoke(data->FingerID);
}

void DragTrailInput::HandleMoved(const std::shared_ptr<InputData>& data) {
  if (!data) return;
  const auto it = _activeTrails.find(data->FingerID);
  if (it == _activeTrails.end() || it->second.IsFading) return;
  TrailData& t = it->second;
  // A full trail stops growing and keeps its oldest points; it does not slide along behind the
  // finger.
  if (static_cast<int>(t.Points.size()) >= _maxTrailPoints) return;
  const engine::Vector3 p = ScreenToWorldPoint(data->ScreenPosition);
  if (!t.Points.empty()) {
    const engine::Vector3& last = t.Points.back();
    // Measured in x and y from the last stored point, not from the last event, so slow movement
    // adds up. With a setting of 5 the step is 0.05: a point 0.03 away is skipped, and the next
    // one at 0.06 is stored.
    if (engine::Vector2::Distance(engine::Vector2(p.x, p.y), engine::Vector2(last.x, last.y)) < _minPointDistance / 100.0f) return;
  }
  t.Points.push_back(p);
  if (engine::LineRenderer* line = t.LineRenderer.Get()) {
    line->SetPositionCount(static_cast<int>(t.Points.size()));
    line->SetPosition(static_cast<int>(t.Points.size()) - 1, p);
  }
}

void DragTrailInput::HandleEnded(const std::shared_ptr<InputData>& data) {
  if (!data) return;
  const auto it = _activeTrails.find(data->FingerID);
  if (it == _activeTrails.end() || it->second.IsFading) return;
  // Sent while the trail is still in the map, so listeners can read its points before it fades or
  // goes.
  _onTrailEnded.Invoke(data->FingerID, static_cast<int>(it->second.Points.size()));
  if (_fadeOut) {
    it->second.IsFading = true;
    it->second.FadeStartTime = engine::Time::Now();
  } else {
    ClearTrail(data->FingerID);
  }
}

// Works from the configured alphas, not the line's present ones, so calling it each frame does not
// compound. An alpha of 0.8 with factor 0.5 gives 0.4 however often it is applied.
void DragTrailInput::SetAlpha(engine::LineRenderer& line, float factor) const {
  engine::Color start = line.style.startColor;
  engine::Color end = line.style.endColor;
  start.a = _trailColor.a * factor;
  end.a = (_useGradient ? _trailEndColor.a : _trailColor.a) * factor;
  line.style.startColor = start;
  line.style.endColor = end;
  // The gradient wins over the start and end colours when drawn: fade its alpha keys too.
  if (_useGradient && line.style.colorGradient) {
    line.style.colorGradient->SetKeys({{_trailColor, 0.0f}, {_trailEndColor, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
  }
}

void DragTrailInput::OnUpdate() {
  if (!_fadeOut) return;
  const float now = engine::Time::Now();
  std::vector<int> done;
  for (auto& [id, t] : _activeTrails) {
    if (!t.IsFading) continue;
    // A zero fade time ends the fade at once rather than dividing by zero.
    const float f = _fadeOutDuration > 0.0f ? (now - t.FadeStartTime) / _fadeOutDuration : 1.0f;
    if (f >= 1.0f) {
      // Finished ids are collected and cleared after the loop, because ClearTrail erases from the
      // map being walked here.
      done.push_back(id);
    } else if (engine::LineRenderer* line = t.LineRenderer.Get()) {
      // With a fade time of 2 that began at 10, the time 10.5 gives f = 0.25, so the line is drawn
      // at 0.75 of its alpha.
      SetAlpha(*line, 1.0f - std::clamp(f, 0.0f, 1.0f));
    }
  }
  for (int id : done) ClearTrail(id);
}

// Removes the trail at once, without a fade and without raising the ended event. If the finger is
// still down, its further moves are ignored.
void DragTrailInput::ClearTrail(int fingerID) {
  const auto it = _activeTrails.find(fingerID);
  if (it == _activeTrails.end()) return;
  // The reference points into the map entry, so the object is handed back before the entry is
  // erased.
  ReturnTrailToPool(it->second);
  _activeTrails.erase(it);
}

void DragTrailInput::ClearAllTrails() {
  for (auto& [id, t] : _activeTrails) ReturnTrailToPool(t);
  _activeTrails.clear();
}

}  // namespace CoreModules::InputManagerSystem::Pointer
