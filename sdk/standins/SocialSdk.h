#pragma once
// Stand-in of the social SDK: initialise (answered when a test or the automatic mode says
// so) and report the app as activated.

#include <functional>
#include <mutex>

#include "sdk/standins/StandinSupport.h"

namespace Olvane::Sdk::Standins {

class SocialSdk {
 public:
  static SocialSdk& Instance();
  void Reset();
  CallLog& Calls() { return calls_; }
  void SetAutoAnswers(bool enabled, double initSeconds = 0.5);

  bool IsInitialized() const;
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
  void ActivateApp();

  bool CompleteInit();  // the test's side; any thread

 private:
  SocialSdk() = default;
  mutable std::mutex mutex_;
  CallLog calls_;
  bool initialized_ = false;
  bool auto_ = false;
  double initSeconds_ = 0.5;
  std::function<void()> pending_;
};

}  // namespace Olvane::Sdk::Standins
