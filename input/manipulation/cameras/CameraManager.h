#pragma once
// Keeps named camera controllers with priorities, makes one current, switches the others'
// input off and blends the view between cameras through a CameraTransition. Names are exact
// and case-sensitive; the list keeps registration order. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "input/manipulation/cameras/CameraTransition.h"
#include "input/manipulation/cameras/iCameraController.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class CameraManager : public engine::Component {
 public:
  // The controller is held by handle: a destroyed controller reads as missing.
  struct CameraEntry {
    std::string Name;
    engine::Handle<engine::Component> ControllerHandle;
    int Priority = 0;
    bool IsActive = false;

    iCameraController* Controller() const;
    static engine::Handle<engine::Component> HandleFor(iCameraController* controller);
  };

  std::vector<CameraEntry> _cameras;
  engine::Handle<CameraTransition> _transition;
  float _defaultTransitionDuration = 1.0f;
  CameraTransition::BlendMode _defaultBlendMode = CameraTransition::BlendMode::EaseInOut;
  bool _autoDisableInactive = true;
  bool _allowMultipleActive = false;

  iCameraController* CurrentCamera() const;
  const std::string* CurrentCameraName() const;
  int CameraCount() const { return static_cast<int>(_cameras.size()); }

  void RegisterCamera(const std::string& name, iCameraController* controller, int priority = 0);
  void UnregisterCamera(const std::string& name);
  iCameraController* GetCamera(const std::string& name) const;
  bool HasCamera(const std::string& name) const;
  void SwitchCamera(const std::string& cameraName, bool useTransition = true, float duration = -1.0f);
  void SwitchToHighestPriority(bool useTransition = true, float duration = -1.0f);
  void ToggleBetweenCameras(const std::string& cameraA, const std::string& cameraB, bool useTransition = true, float duration = -1.0f);
  void EnableCamera(const std::string& cameraName);
  void DisableCamera(const std::string& cameraName);
  void DisableAllCameras();
  void ResetCamera(const std::string& cameraName);
  void ResetCurrentCamera();
  void LogCameraStatus() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void InitializeCameras();
  int Find(const std::string& name) const;  // index into _cameras, -1 when unknown
  int GetHighestPriorityCamera() const;
  void PerformTransition(const iCameraController* fromCamera, const iCameraController* toCamera, float duration);
  void RemoveAt(int index);

  // Name to index into _cameras (a later entry of a name replaces an earlier one), so no
  // pointer into the list outlives a change to it.
  std::map<std::string, int> _cameraLookup;
  int _currentCamera = -1;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
