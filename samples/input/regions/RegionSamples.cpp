#include "samples/input/regions/RegionSamples.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/ui/UiRect.h"
#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples {

using Navigation::FingerRecord;
using Navigation::ScreenRegion;

namespace {
int FingerIdOf(const FingerRecord& f) { return f && f->InputData ? f->InputData->FingerID : -1; }
}  // namespace

// --- shared -------------------------------------------------------------------------------

bool RegionSampleBase::FindRegion(const char* sampleName) {
  if (!_screenRegion.Get()) {
    if (auto* r = GetComponent<ScreenRegion>()) _screenRegion = engine::HandleOf(*r);
  }
  if (_screenRegion.Get()) return true;
  InputManagerSystemLog::Error(std::string("[") + sampleName + "] ScreenRegion component not found!", this);
  SetEnabled(false);
  return false;
}

void RegionSampleBase::Subscribe() {
  ScreenRegion* r = _screenRegion.Get();
  if (!r) return;
  _enterSub = r->OnFingerEnterRegion().Listen([this](const FingerRecord& f, const std::string& n) { OnEnter(f, n); });
  _staySub = r->OnFingerStayRegion().Listen([this](const FingerRecord& f, const std::string& n) { OnStay(f, n); });
  _exitSub = r->OnFingerExitRegion().Listen([this](const FingerRecord& f, const std::string& n) { OnExit(f, n); });
}

void RegionSampleBase::OnEnable() {
  // Enabling again listens again; the first enabling waits for the regions at start.
  if (_started) Subscribe();
}

void RegionSampleBase::OnDisable() {
  _enterSub.Reset();
  _staySub.Reset();
  _exitSub.Reset();
}

// --- zone counter -------------------------------------------------------------------------

void BasicRegionExample::OnCreate() { FindRegion("BasicRegionExample"); }

void BasicRegionExample::OnEnable() {
  if (ScreenRegion* r = _screenRegion.Get()) r->EnableGesture();
  RegionSampleBase::OnEnable();
}

void BasicRegionExample::OnStart() {
  if (_autoDefineRegions) {
    if (_enableLeftZone) DefineCustomRegion("LeftZone", {0, 0, 0.5f, 1});
    if (_enableRightZone) DefineCustomRegion("RightZone", {0.5f, 0, 0.5f, 1});
    if (_enableTopZone) DefineCustomRegion("TopZone", {0, 0.8f, 1, 0.2f});
    if (_enableBottomZone) DefineCustomRegion("BottomZone", {0, 0, 1, 0.2f});
    if (_enableCenterZone) DefineCustomRegion("CenterZone", {0.3f, 0.3f, 0.4f, 0.4f});
  }
  _started = true;
  Subscribe();
}

void BasicRegionExample::DefineCustomRegion(const std::string& name, const engine::Rect& normalizedBounds) {
  ScreenRegion* r = _screenRegion.Get();
  if (!r) return;
  r->DefineRegion(name, normalizedBounds);
  auto it = std::find_if(_fingerCountPerRegion.begin(), _fingerCountPerRegion.end(), [&](const auto& e) { return e.first == name; });
  if (it == _fingerCountPerRegion.end()) _fingerCountPerRegion.emplace_back(name, 0);
  else it->second = 0;
}

void BasicRegionExample::RemoveRegion(const std::string& name) {
  ScreenRegion* r = _screenRegion.Get();
  if (!r) return;
  r->RemoveRegion(name);
  std::erase_if(_fingerCountPerRegion, [&](const auto& e) { return e.first == name; });
}

int BasicRegionExample::GetFingerCountInRegion(const std::string& name) const {
  for (const auto& [n, count] : _fingerCountPerRegion) {
    if (n == name) return count;
  }
  return 0;
}

std::vector<std::string> BasicRegionExample::GetRegionsForFinger(int fingerId) const {
  auto it = _regionsPerFinger.find(fingerId);
  return it == _regionsPerFinger.end() ? std::vector<std::string>{} : it->second;
}

void BasicRegionExample::OnEnter(const FingerRecord& finger, const std::string& region) {
  for (auto& [n, count] : _fingerCountPerRegion) {
    if (n == region) ++count;
  }
  _regionsPerFinger[FingerIdOf(finger)].push_back(region);
}

void BasicRegionExample::OnExit(const FingerRecord& finger, const std::string& region) {
  for (auto& [n, count] : _fingerCountPerRegion) {
    if (n == region) count = std::max(count - 1, 0);
  }
  auto it = _regionsPerFinger.find(FingerIdOf(finger));
  if (it == _regionsPerFinger.end()) return;
  auto& names = it->second;
  if (auto n = std::find(names.begin(), names.end(), region); n != names.end()) names.erase(n);
  if (names.empty()) _regionsPerFinger.erase(it);
}

std::vector<std::string> BasicRegionExample::PanelLines() const {
  std::vector<std::string> lines = {"<b><size=16>ScreenRegion Example</size></b>", std::string(40, '-'),
                                    engine::Format("<b>Regions Defined:</b> {0}", _fingerCountPerRegion.size())};
  for (const auto& [name, count] : _fingerCountPerRegion) lines.push_back(engine::Format("• {0}: {1} finger(s)", name, count));
  lines.push_back(std::string(40, '-'));
  lines.push_back(engine::Format("<b>Active Fingers:</b> {0}", _regionsPerFinger.size()));
  for (const auto& [id, names] : _regionsPerFinger) {
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : ", ") + n;
    lines.push_back(engine::Format("• Finger {0}: [{1}]", id, joined));
  }
  return lines;
}

void BasicRegionExample::OnGui() {
  if (!_showOnScreenInfo || !_screenRegion.Get()) return;
  const std::vector<std::string> lines = PanelLines();
  const float rows = static_cast<float>(_fingerCountPerRegion.size() + _regionsPerFinger.size() + 4);
  engine::Gui::Box(engine::Rect(10, 10, 400, rows * 25 + 10));
  engine::Gui::Label(engine::Rect(20, 15, 380, 25), lines[0]);
  float y = 40;
  for (std::size_t i = 1; i < lines.size(); ++i, y += 25) {
    const bool item = lines[i].rfind("•", 0) == 0;
    engine::Gui::Label(engine::Rect(item ? 30.0f : 20.0f, y, item ? 370.0f : 380.0f, 25), lines[i]);
  }
}

// --- control layout -----------------------------------------------------------------------

void MobileControlLayout::OnCreate() {
  if (!_joystickCanvas.Get()) {
    if (auto* c = engine::Runtime::Current().FindFirst<engine::UiCanvas>()) _joystickCanvas = engine::HandleOf(*c);
  }
  _buttonFingerIDs.assign(_buttonPositions.size(), -1);
  FindRegion("MobileControlLayout");
}

void MobileControlLayout::OnStart() {
  ScreenRegion* r = _screenRegion.Get();
  if (!r) return;
  r->DefineRegion("JoystickZone", {0, 0, _leftZoneWidth, 1});
  r->DefineRegion("ActionZone", {1 - _rightZoneWidth, 0, _rightZoneWidth, 1});
  r->DefineRegion("MinimapZone", _minimapZone);
  for (std::size_t i = 0; i < _buttonPositions.size(); ++i) {
    const engine::Vector2 c = _buttonPositions[i];
    r->DefineRegion(engine::Format("Button{0}", i),
                    {c.x - _buttonRadius, c.y - _buttonRadius, 2 * _buttonRadius, 2 * _buttonRadius});
  }
  _buttonFingerIDs.assign(_buttonPositions.size(), -1);
  _started = true;
  Subscribe();
  _isInitialized = true;
}

int MobileControlLayout::ButtonIndex(const std::string& region) const {
  const std::string digits = region.substr(6);
  const bool number = !digits.empty() && digits.size() < 9 &&
                      std::all_of(digits.begin(), digits.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
  if (!number) {
    InputManagerSystemLog::Warning("[MobileControlLayout] Region " + region + " does not end in a button number; skipped");
    return -1;
  }
  return std::stoi(digits);
}

void MobileControlLayout::OnEnter(const FingerRecord& finger, const std::string& region) {
  if (!finger) return;
  const int id = FingerIdOf(finger);
  const engine::Vector2 pos = finger->CurrentScreenPosition;
  if (region == "JoystickZone") {
    if (_joystickFingerID != -1) return;
    _joystickStartPos = pos;
    _joystickFingerID = id;
    engine::Object* tpl = _joystickTemplate.Get();
    engine::UiCanvas* canvas = _joystickCanvas.Get();
    if (tpl && canvas) {
      engine::Object& clone = engine::Object::Instantiate(*tpl, &canvas->Transform());
      clone.SetActive(true);
      clone.Transform().SetPosition({pos.x, pos.y, 0});
      // The layout writes a UI node's transform from its anchors, so the clone is also
      // anchored at the canvas's lower-left corner with the finger's point as its position.
      if (auto* r = clone.GetComponent<engine::UiRect>()) {
        const float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        r->SetAnchorMin({0.0f, 0.0f});
        r->SetAnchorMax({0.0f, 0.0f});
        r->SetAnchoredPosition(pos / scale);
      }
      _joystickInstance = clone.GetHandle();
      auto* group = clone.GetComponent<engine::CanvasGroup>();
      _joystickCanvasGroup = group ? engine::HandleOf(*group) : engine::Handle<engine::CanvasGroup>{};
      if (group) group->alpha = 1;
    }
  } else if (region == "MinimapZone") {
    // The minimap pan only checks for a camera; nothing is driven here.
    if (_enableMinimapPan) (void)_minimapCamera.Get();
  } else if (region.rfind("Button", 0) == 0) {
    const int index = ButtonIndex(region);
    if (index >= 0 && index < static_cast<int>(_buttonFingerIDs.size())) _buttonFingerIDs[static_cast<std::size_t>(index)] = id;
  }
}

void MobileControlLayout::OnExit(const FingerRecord& finger, const std::string& region) {
  const int id = FingerIdOf(finger);
  if (region == "JoystickZone") {
    if (id == _joystickFingerID) ReleaseJoystick();
  } else if (region.rfind("Button", 0) == 0) {
    const int index = ButtonIndex(region);
    if (index >= 0 && index < static_cast<int>(_buttonFingerIDs.size()) && _buttonFingerIDs[static_cast<std::size_t>(index)] == id) {
      _buttonFingerIDs[static_cast<std::size_t>(index)] = -1;
    }
  }
}

void MobileControlLayout::ReleaseJoystick() {
  _joystickFingerID = -1;
  engine::Object* clone = _joystickInstance.Get();
  if (!clone) return;
  engine::CanvasGroup* group = _joystickCanvasGroup.Get();
  if (_fadeOutJoystick && group && _fadeDuration > 0) {
    _fades.push_back({_joystickInstance, _joystickCanvasGroup, group->alpha, 0});
  } else {
    engine::Object::Destroy(*clone);
    _joystickInstance = {};
  }
}

void MobileControlLayout::StepFades(float dt) {
  for (auto it = _fades.begin(); it != _fades.end();) {
    it->elapsed += dt;
    if (engine::CanvasGroup* g = it->group.Get()) g->alpha = it->startAlpha * (1 - std::clamp(it->elapsed / _fadeDuration, 0.0f, 1.0f));
    if (it->elapsed >= _fadeDuration) {
      if (engine::Object* o = it->clone.Get()) engine::Object::Destroy(*o);
      if (_joystickInstance == it->clone) _joystickInstance = {};
      it = _fades.erase(it);
    } else {
      ++it;
    }
  }
}

void MobileControlLayout::OnUpdate() {
  if (!_isInitialized) return;
  StepFades(engine::Time::DeltaTime());
  if (_joystickFingerID != -1 && _joystickInstance.Get()) {
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      if (t.fingerId == _joystickFingerID || engine::Vector2(t.position - _joystickStartPos).magnitude() < 100.0f) {
        break;  // the joystick-move handler drives nothing in this sample
      }
    }
  }
  if (engine::UiText* text = _debugText.Get()) {
    const auto pressed = std::count_if(_buttonFingerIDs.begin(), _buttonFingerIDs.end(), [](int f) { return f != -1; });
    text->text = std::string("MOBA Control Layout\n") + "Joystick: " + (_joystickFingerID != -1 ? "Active" : "Inactive") + "\n" +
                 engine::Format("Buttons Pressed: {0}\n", pressed);
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
