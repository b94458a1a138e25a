#pragma once
// The loading cover as work behind it sees it: open weighted tasks, ask whether it is up,
// and run an action once it has been hidden.

#include <memory>
#include <string>

#include "engine/delegates/Delegate.h"
#include "ui/framework/loading/ILoadingTask.h"

class ILoadingScreen {
 public:
  virtual ~ILoadingScreen() = default;
  virtual bool IsShown() const = 0;
  virtual bool HasActiveTasks() const = 0;
  virtual std::shared_ptr<ILoadingTask> BeginTask(const std::string& id, float weight) = 0;
  virtual void RunWhenHidden(engine::Action<> action) = 0;
};
