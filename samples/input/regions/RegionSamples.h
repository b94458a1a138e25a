#pragma once
// Two samples on the screen-region component: a counter of fingers per example zone with an
// on-screen panel, and a touch-control layout with a floating joystick, action buttons and a
// minimap corner.

#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/navigation/ScreenRegion.h"

namespace CoreModules::InputManagerSystem::Examples {

// Handlers are added on every enabling once the regions exist, and removed on disabling.
class RegionSampleBase : public engine::Component {
 public:
  engine::Handle<Navigation::ScreenRegion> _screenRegion;

 protected:
  // False (after the error line and disabling) without a region component.
  bool FindRegion(const char* sampleName);
  void OnEnable() override;
  void OnDisable() override;
  void Subscribe();
  virtual void OnEnter(const Navigation::FingerRecord& finger, const std::string& region) = 0;
  virtual void OnExit(const Navigation::FingerRecord& finger, const std::string& region) = 0;
  virtual void OnStay(const Navigation::FingerRecord&, const std::string&) {}
  bool _started = false;

 private:
  engine::Subscription _enterSub, _staySub, _exitSub;
};

class BasicRegionExample : public RegionSampleBase {
 public:
  bool _autoDefineRegions = true;
  bool _enableLeftZone = true, _enableRightZone = true, _enableTopZone = true, _enableBottomZone = true,
       _enableCenterZone = true;
  bool _showOnScreenInfo = true;

  void DefineCustomRegion(const std::string& name, const engine::Rect& normalizedBounds);
  void RemoveRegion(const std::string& name);
  int GetFingerCountInRegion(const std::string& name) const;
  std::vector<std::string> GetRegionsForFinger(int fingerId) const;
  // The panel's lines, top to bottom, as drawn.
  std::vector<std::string> PanelLines() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnGui() override;
  void OnEnter(const Navigation::FingerRecord& finger, const std::string& region) override;
  void OnExit(const Navigation::FingerRecord& finger, const std::string& region) override;

 private:
  std::vector<std::pair<std::string, int>> _fingerCountPerRegion;  // in order of adding
  std::map<int, std::vector<std::string>> _regionsPerFinger;
};

class MobileControlLayout : public RegionSampleBase {
 public:
  float _leftZoneWidth = 0.4f;
  float _rightZoneWidth = 0.4f;
  engine::Handle<engine::Object> _joystickTemplate;
  engine::Handle<engine::UiCanvas> _joystickCanvas;
  bool _fadeOutJoystick = true;
  float _fadeDuration = 0.3f;
  std::vector<engine::Vector2> _buttonPositions = {{0.85f, 0.15f}, {0.75f, 0.25f}, {0.85f, 0.35f}, {0.75f, 0.45f}};
  float _buttonRadius = 0.08f;
  engine::Rect _minimapZone{0.7f, 0.85f, 0.25f, 0.15f};
  bool _enableMinimapPan = true;
  engine::Handle<engine::Camera> _minimapCamera;
  engine::Handle<engine::UiText> _debugText;

  int JoystickFinger() const { return _joystickFingerID; }
  engine::Object* JoystickInstance() const { return _joystickInstance.Get(); }
  const std::vector<int>& ButtonFingers() const { return _buttonFingerIDs; }
  bool IsInitialized() const { return _isInitialized; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnEnter(const Navigation::FingerRecord& finger, const std::string& region) override;
  void OnExit(const Navigation::FingerRecord& finger, const std::string& region) override;

 private:
  struct Fade {
    engine::Handle<engine::Object> clone;
    engine::Handle<engine::CanvasGroup> group;
    float startAlpha = 1;
    float elapsed = 0;
  };
  // The button index a region name ends in, or -1 (with a warning) when it ends in none.
  int ButtonIndex(const std::string& region) const;
  void ReleaseJoystick();
  void StepFades(float dt);

  engine::Handle<engine::Object> _joystickInstance;
  int _joystickFingerID = -1;
  engine::Vector2 _joystickStartPos;
  engine::Handle<engine::CanvasGroup> _joystickCanvasGroup;
  std::vector<int> _buttonFingerIDs;
  std::vector<Fade> _fades;
  bool _isInitialized = false;
};

}  // namespace CoreModules::InputManagerSystem::Examples
