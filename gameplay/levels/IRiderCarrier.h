#pragma once
// A moving platform that carries riders.

#include "gameplay/levels/IMovingPlatform.h"
#include "gameplay/levels/IPlatformRider.h"

namespace Quorvel::Contacts {

class IRiderCarrier : public IMovingPlatform {
 public:
  virtual void Attach(IPlatformRider* rider) = 0;
  virtual void Release(IPlatformRider* rider, PlatformReleaseCause cause) = 0;
  virtual void ReleaseNear(const engine::Vector3& worldPoint, float radius, PlatformReleaseCause cause) = 0;
  virtual void NotifyStageChanged() = 0;
  // A rider's own state moved (broken, out of play, returned, reset): the next sync asks each rider again.
  virtual void NotifyRiderChanged() = 0;
};

}  // namespace Quorvel::Contacts
