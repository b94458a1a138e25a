/*
 * Decides which of several camera controllers is in charge. The entries sit in one vector, and
 * both the name lookup and the current camera are indices into it, so a removal has to correct all
 * three together. Creation indexes the preset entries and can switch them off, and start then
 * picks the one with the highest priority. A switch turns the old controller off, starts a blend
 * if one is possible and turns the new one on.
 */
#include "input/manipulation/cameras/CameraManager.h"

#include <climits>

#include "engine/core/Object.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

// Resolved afresh on each call, and null once the controller is destroyed, so callers check the
// result before use.
iCameraController* CameraManager::CameraEntry::Controller() const {
  return dynamic_cast<iCameraController*>(ControllerHandle.Get());
}

engine::Handle<engine::Component> CameraManager::CameraEntry::HandleFor(iCameraController* controller) {
  auto* component = dynamic_cast<engine::Component*>(controller);
  return component ? engine::HandleOf(*component) : engine::Handle<engine::Component>();
}

// Can be null while an index is still set, if the current controller was destroyed;
// CurrentCameraName still gives its name then.
iCameraController* CameraManager::CurrentCamera() const {
  return _currentCamera >= 0 ? _cameras[static_cast<std::size_t>(_currentCamera)].Controller() : nullptr;
}

const std::string* CameraManager::CurrentCameraName() const {
  // Points into the list, so the pointer must not be kept across registering or unregistering a
  // camera.
  return _currentCamera >= 0 ? &_cameras[static_cast<std::size_t>(_currentCamera)].Name : nullptr;
}

void CameraManager::OnCreate() {
  InitializeCameras();
  // An assigned transition is kept; one on the same object is only the fallback.
  if (!_transition) {
    if (CameraTransition* t = GetComponent<CameraTransition>()) _transition = engine::HandleOf(*t);
  }
}

void CameraManager::InitializeCameras() {
  _cameraLookup.clear();
  for (std::size_t i = 0; i < _cameras.size(); ++i) {
    CameraEntry& e = _cameras[i];
    iCameraController* controller = e.Controller();
    // Entries without a controller or a name stay in the list, which keeps the indices right, but
    // cannot be found by name.
    if (!controller || e.Name.empty()) continue;
    _cameraLookup[e.Name] = static_cast<int>(i);
    if (_autoDisableInactive) {
      controller->Disable();
      e.IsActive = false;
    }
  }
}

void CameraManager::OnStart() {
  // A camera already chosen before start is left in place.
  if (!_cameras.empty() && _currentCamera < 0) {
    const int best = GetHighestPriorityCamera();
    if (best >= 0) SwitchCamera(_cameras[static_cast<std::size_t>(best)].Name, false, -1.0f);
  }
}

int CameraManager::Find(const std::string& name) const {
  const auto it = _cameraLookup.find(name);
  return it == _cameraLookup.end() ? -1 : it->second;
}

int CameraManager::GetHighestPriorityCamera() const {
  int best = -1;
  int bestPriority = INT_MIN;
  for (std::size_t i = 0; i < _cameras.size(); ++i) {
    if (!_cameras[i].Controller()) continue;
    // The strict comparison lets the earlier entry win a tie: priorities 5, 10, 10 give index 1.
    // If no entry has a live controller, the result is -1.
    if (_cameras[i].Priority > bestPriority) {
      bestPriority = _cameras[i].Priority;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void CameraManager::RegisterCamera(const std::string& name, iCameraController* controller, int priority) {
  if (name.empty()) {
    InputManagerSystemLog::Error("[CameraManager] Camera name cannot be null or empty!", this);
    return;
  }
  // Checked before anything is removed, so a refused call leaves an existing camera of that name
  // untouched.
  const engine::Handle<engine::Component> handle = CameraEntry::HandleFor(controller);
  if (!handle) {
    InputManagerSystemLog::Error("[CameraManager] Cannot register null controller for camera '" + name + "'!", this);
    return;
  }
  // The replacement goes to the end of the list. If the old entry was current, no camera is
  // current until the next switch, even though the name is the same.
  if (HasCamera(name)) UnregisterCamera(name);
  _cameras.push_back(CameraEntry{name, handle, priority, false});
  _cameraLookup[name] = static_cast<int>(_cameras.size()) - 1;
  if (_autoDisableInactive) controller->Disable();
}

void CameraManager::RemoveAt(int index) {
  // Removing index 0 while 2 is current makes 1 current, the same entry in its new place; removing
  // 2 itself leaves none.
  if (_currentCamera == index) {
    _currentCamera = -1;
  } else if (_currentCamera > index) {
    --_currentCamera;
  }
  _cameras.erase(_cameras.begin() + index);
  // Brings the lookup in line with the shortened list: with A at 0, B at 1 and C at 2, removing 1
  // drops B and moves C to 1. Erasing already yields the next iterator, hence the continue before
  // the increment.
  for (auto it = _cameraLookup.begin(); it != _cameraLookup.end();) {
    if (it->second == index) {
      it = _cameraLookup.erase(it);
      continue;
    }
    if (it->second > index) --it->second;
    ++it;
  }
}

void CameraManager::UnregisterCamera(const std::string& name) {
  const int index = Find(name);
  if (index < 0) return;
  CameraEntry& e = _cameras[static_cast<std::size_t>(index)];
  if (e.IsActive) {
    if (iCameraController* c = e.Controller()) c->Disable();
  }
  // Comes last because it erases the entry that e refers to.
  RemoveAt(index);
}

iCameraController* CameraManager::GetCamera(const std::string& name) const {
  const int index = Find(name);
  return index < 0 ? nullptr : _cameras[static_cast<std::size_t>(index)].Controller();
}

bool CameraManager::HasCamera(const std::string& name) const { return Find(name) >= 0; }

void CameraManager::SwitchCamera(const std::string& cameraName, bool useTransition, float duration) {
  const int index = Find(cameraName);
  if (index < 0) {
    InputManagerSystemLog::Error("[CameraManager] Camera '" + cameraName + "' not found!", this);
    return;
  }
  // Switching to the current camera does nothing, so repeated calls do not restart a blend.
  if (index == _currentCamera) return;
  CameraEntry& next = _cameras[static_cast<std::size_t>(index)];
  // Looked up before the old camera is touched, so a failed switch leaves that one running.
  iCameraController* nextController = next.Controller();
  if (!nextController) return;  // destroyed since it was registered
  // Taken while _currentCamera still names the outgoing camera; the transition below needs it.
  iCameraController* previous = CurrentCamera();
  // When several may be active, the outgoing controller stays enabled and keeps its active flag.
  if (_currentCamera >= 0 && !_allowMultipleActive) {
    if (previous) previous->Disable();
    _cameras[static_cast<std::size_t>(_currentCamera)].IsActive = false;
  }
  // The first camera ever chosen has nothing to blend from, so it cuts in directly, as does a
  // switch away from a destroyed controller.
  if (useTransition && _transition && _currentCamera >= 0 && previous) {
    // A negative duration means the default one; zero is passed on as given.
    PerformTransition(previous, nextController, duration < 0.0f ? _defaultTransitionDuration : duration);
  }
  nextController->Enable();
  _currentCamera = index;
  next.IsActive = true;
}

void CameraManager::PerformTransition(const iCameraController* fromCamera, const iCameraController* toCamera, float duration) {
  if (CameraTransition* t = _transition.Get()) t->TransitionBetweenCameras(fromCamera->Camera(), toCamera->Camera(), duration, _defaultBlendMode);
}

void CameraManager::SwitchToHighestPriority(bool useTransition, float duration) {
  const int best = GetHighestPriorityCamera();
  if (best >= 0) SwitchCamera(_cameras[static_cast<std::size_t>(best)].Name, useTransition, duration);
}

void CameraManager::ToggleBetweenCameras(const std::string& cameraA, const std::string& cameraB, bool useTransition, float duration) {
  const std::string* current = CurrentCameraName();
  if (!current) return;
  // From cameraA this goes to cameraB; from cameraB, or from any third camera, it goes to cameraA.
  SwitchCamera(*current == cameraA ? cameraB : cameraA, useTransition, duration);
}

void CameraManager::EnableCamera(const std::string& cameraName) {
  const int index = Find(cameraName);
  if (index < 0) return;
  CameraEntry& e = _cameras[static_cast<std::size_t>(index)];
  // Adds a camera beside the current one: _currentCamera does not change and no other controller
  // is switched off.
  if (iCameraController* c = e.Controller()) c->Enable();
  e.IsActive = true;
}

void CameraManager::DisableCamera(const std::string& cameraName) {
  const int index = Find(cameraName);
  if (index < 0) return;
  CameraEntry& e = _cameras[static_cast<std::size_t>(index)];
  if (iCameraController* c = e.Controller()) c->Disable();
  e.IsActive = false;
  // No other camera takes over. Clearing the index also lets SwitchCamera turn this one on again
  // instead of returning because it is already current.
  if (_currentCamera == index) _currentCamera = -1;
}

void CameraManager::DisableAllCameras() {
  for (CameraEntry& e : _cameras) {
    // Goes by the manager's own flag, so a controller that was enabled directly, without the
    // manager, stays on.
    if (!e.IsActive) continue;
    if (iCameraController* c = e.Controller()) c->Disable();
    e.IsActive = false;
  }
  _currentCamera = -1;
}

void CameraManager::ResetCamera(const std::string& cameraName) {
  // An unknown name is ignored without a log entry, unlike in SwitchCamera. The camera need not be
  // active to be reset.
  if (iCameraController* c = GetCamera(cameraName)) c->ResetCamera();
}

void CameraManager::ResetCurrentCamera() {
  if (iCameraController* c = CurrentCamera()) c->ResetCamera();
}

void CameraManager::LogCameraStatus() const {}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
