#pragma once
// What every panel offers the screen flow: shown and hidden notices, the shown flag, and
// show / hide with a completion action and a choice of scaled or real time.

#include "engine/delegates/Delegate.h"

class IView {
 public:
  virtual ~IView() = default;
  virtual void AddViewShown(engine::Action<> handler) = 0;
  virtual void RemoveViewShown(const engine::Action<>& handler) = 0;
  virtual void AddViewHidden(engine::Action<> handler) = 0;
  virtual void RemoveViewHidden(const engine::Action<>& handler) = 0;
  virtual bool IsShow() const = 0;
  virtual void InitView() = 0;
  virtual void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) = 0;
  virtual void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) = 0;
  virtual void HideViewInstant() = 0;
};
