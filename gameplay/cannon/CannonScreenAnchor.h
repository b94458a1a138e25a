#pragma once
// Keeps the cannon where it was authored on screen. It records the cannon's place relative
// to the camera's rest pose once (a foreground anchor with the muzzle as its probe), hands
// it to the camera framing, which keeps it in view when it solves, and after every framing
// change moves the cannon's rest position so that it shows at the same screen spot and size
// under the new field of view: its depth is scaled by the ratio of the half-angle tangents.
//
// Lives on the cannon's object; the framing is found on the camera. Without a framing or a
// cannon placement it does nothing and the cannon stays where it was authored.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "feel/contracts/ForegroundAnchor.h"
#include "feel/contracts/ICameraFraming.h"
#include "feel/contracts/ICameraFramingPose.h"
#include "gameplay/cannon/ICannonPlacement.h"
#include "gameplay/levels/LiveRef.h"

namespace Quorvel::Gameplay {

class CannonScreenAnchor : public engine::Component {
 public:
  engine::Handle<engine::Camera> targetCamera;  // the scene's main camera when unset
  float muzzleFloorY = 0.8f;                    // the lowest world height of the muzzle probe

  CannonScreenAnchor() = default;
  // A clone copies the settings; it captures anew.
  CannonScreenAnchor(const CannonScreenAnchor& other);

  // Binds to the camera's framing and places the cannon at once.
  void Initialize(engine::Camera* camera);
  // Re-measures the muzzle probe once the stage is built.
  void RefreshProbe();

  const Feel::ForegroundAnchor& Anchor() const { return _anchor; }
  const Feel::ForegroundAnchor& AuthoredAnchor() const { return _authored; }
  float LayoutScale() const { return _layoutScale; }
  float PlacedDepthScale() const { return _placedDepthScale; }
  float MuzzleFloorY() const { return muzzleFloorY; }
  bool IsCaptured() const { return _captured; }
  bool IsSubscribed() const { return _subscribed; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Resolve();
  void Capture();
  // True when the fitted anchor was not set yet or the layout scale moved by more than 1e-4.
  bool FitToDevice();
  void Subscribe();
  void Unsubscribe();
  void Follow();

  Contacts::LiveRef<Feel::ICameraFramingPose> _framing;
  Contacts::LiveRef<Feel::ICameraFraming> _framingSolve;
  Contacts::LiveRef<ICannonPlacement> _cannon;
  Feel::ForegroundAnchor _authored;
  Feel::ForegroundAnchor _anchor;
  float _layoutScale = 1.0f;
  float _placedDepthScale = 1.0f;
  bool _captured = false;
  bool _subscribed = false;  // also: the foreground anchor is handed to the framing
  engine::Fresh<engine::Subscription> _framingChanged;
  bool _resolving = false;
};

}  // namespace Quorvel::Gameplay
