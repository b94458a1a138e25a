#pragma once
// A plain service with one initialise and one dispose: Initialize calls OnInitialize once
// until Dispose, Dispose calls OnDispose only after an Initialize.

namespace CoreModules::SaveLoadSystem {

class ServiceBase {
 public:
  virtual ~ServiceBase() = default;
  bool IsInitialized() const { return _initialized; }
  void Initialize() {
    if (_initialized) return;
    OnInitialize();
    _initialized = true;
  }
  void Dispose() {
    if (!_initialized) return;
    OnDispose();
    _initialized = false;
  }

 protected:
  virtual void OnInitialize() {}
  virtual void OnDispose() {}

 private:
  bool _initialized = false;
};

}  // namespace CoreModules::SaveLoadSystem
