#pragma once
// One weighted piece of work behind the loading cover: its progress only grows, and
// completing it is final.

class ILoadingTask {
 public:
  virtual ~ILoadingTask() = default;
  virtual bool IsComplete() const = 0;
  virtual void Report(float progress01) = 0;
  virtual void Complete() = 0;
};
