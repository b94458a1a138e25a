#pragma once
// The stage furniture the breakable objects stand on. A table can travel along x, along y
// and turn about its own up axis, each at constant speed; a moving table carries its
// riders with it each physics step, re-attaches loose objects that came to rest on it and
// pushes the loose bodies of its contact cluster along. Tables are kinematic bodies: only
// their own code moves them.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/ContactNode.h"
#include "gameplay/levels/IRiderCarrier.h"
#include "gameplay/levels/LevelData.h"
#include "gameplay/levels/PlatformRiderSet.h"
#include "gameplay/levels/TableFootTypes.h"

namespace Quorvel::Gameplay {

class TableFoot;

class Table : public engine::Component, public Contacts::IRiderCarrier {
 public:
  static constexpr float WheelPerimeter = 2.670353651046753f;  // a 0.85 wheel
  static constexpr float ColliderLip = 0.26f;
  static constexpr float StageMotionEpsilon = 0.05f;

  // Set on the template.
  std::vector<engine::Handle<engine::Object>> partTransforms;  // the first nine are the top's slices
  engine::Handle<engine::BoxCollider> boxCollider;
  engine::Handle<engine::RigidBody> rb;
  engine::Handle<engine::Object> tableBottomNormal;
  engine::Handle<engine::Object> tableBottomWheels;
  engine::Handle<engine::Object> tableTopBottomMarker;
  engine::Handle<engine::Object> tableBottomNormalMarker;
  engine::Handle<engine::Object> poleNormalTransform;
  std::vector<engine::Handle<engine::Object>> ropeAlternatives;
  std::vector<engine::Handle<engine::Object>> wheelTransforms;

  // Set by the level row.
  float width = 3.0f;
  float depth = 2.0f;
  float zOffset = -0.5f;
  bool doesRotate = false;
  float rotationSpeed = 0.0f;  // degrees per second
  bool movesHorizontal = false;
  float moveHorizontalMin = 0.0f;
  float moveHorizontalMax = 0.0f;
  HorizontalDirection initialHorizontalDirection = HorizontalDirection::Left;
  float horizontalMoveSpeed = 0.0f;
  bool movesVertical = false;
  float moveVerticalMin = 0.0f;
  float moveVerticalMax = 0.0f;
  VerticalDirection initialVerticalDirection = VerticalDirection::Up;
  float verticalMoveSpeed = 0.0f;

  // Tuning.
  bool pinFootToGround = true;
  TableWheelPolicy wheelPolicy = TableWheelPolicy::HorizontalOnly;
  float carryStrength = 0.35f;
  float carryEngageSpeed = 1.5f;
  float carryMaxAcceleration = 12.0f;
  float carryToppleSpinThreshold = 0.15f;
  float reattachDelay = 0.5f;
  float reattachPositionTolerance = 0.02f;
  float reattachAngleTolerance = 1.5f;

  Table() = default;
  Table(const Table& other);
  ~Table() override;

  // Configures the table from a level row; null does nothing.
  void LoadDataFromLevel(const Level::LevelTableData* data);
  Level::LevelTableData GetDataForLevel() const;
  void SetDimensions(float w, float d, float zOff);
  void SetId(int id) { *_id = id; }
  int Id() const { return *_id; }
  ::Quorvel::Contacts::ContactNode* ContactNode() const { return _contactNode->Get(); }
  void SetContactNode(::Quorvel::Contacts::ContactNode* node);
  float Width() const { return width; }
  float Depth() const { return depth; }
  float ZOffset() const { return zOffset; }
  bool DoesRotate() const { return doesRotate; }
  void SetSimulating(bool value) { *_simulating = value; }
  bool Simulating() const { return *_simulating; }

  // IMovingPlatform / IRiderCarrier
  bool IsMoving() const override { return doesRotate || movesHorizontal || movesVertical; }
  engine::Vector3 GetVelocityAt(const engine::Vector3& worldPosition) const override;
  engine::Vector3 GetAngularVelocity() const override { return GetCurrentRotationVector(); }
  void Attach(Contacts::IPlatformRider* rider) override;
  void Release(Contacts::IPlatformRider* rider, Contacts::PlatformReleaseCause cause) override;
  void ReleaseNear(const engine::Vector3& worldPoint, float radius, Contacts::PlatformReleaseCause cause) override;
  void NotifyStageChanged() override;
  void NotifyRiderChanged() override;

  engine::Vector3 GetCurrentMovementVector() const;
  engine::Vector3 GetTangentialVelocity(const engine::Vector3& objectPosition) const;
  engine::Vector3 GetCurrentRotationVector() const;
  const Contacts::ContactNodeSet& GetContactCluster();
  void ClearRiders();
  int RiderCount() const { return *_riders ? (*_riders)->Count() : 0; }
  Contacts::PlatformRiderSet* Riders() const { return _riders->get(); }

  // The lowest height the table's origin reaches.
  float LowestSurfaceY() const;
  engine::Bounds GetFramingBounds() const;
  void GetTravelRange(engine::Vector3& minDelta, engine::Vector3& maxDelta) const;
  bool TryGetFootBounds(engine::Bounds& bounds) const;
  float GetMaxObjectX() const;
  float CurrentHorizontalVelocity() const { return *_horizontalVelocity; }
  float CurrentVerticalVelocity() const { return *_verticalVelocity; }

  // Feet, wheels and columns.
  bool UsesCart() const;
  engine::Object* ActiveFoot() const;
  static TableFoot* FootRig(engine::Object* foot);
  void UpdateBottomVisuals();
  void StretchPoleToGround();
  void CaptureRestPoses();
  void CaptureFootPin();
  void FollowFootPin();
  void SpinWheels(float dt);
  engine::Object* PinnedFoot() const { return _pinnedFoot->Get(); }
  float WheelRollDistance() const { return *_wheelRoll; }

 protected:
  void OnPhysicsStep() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Resize();
  // The step's pose by the motion rules, kept until PlaceTransform writes it.
  void MovementStep(float dt);
  void PlaceTransform();
  void DriveCluster(float dt);
  void ForgetDepartedCluster();
  // The last step's cluster when a search now would find it again, else null.
  const Contacts::ContactNodeSet* KeptCluster() const;
  void KeepCluster(const Contacts::ContactNodeSet& cluster);
  void Unwatch();
  Contacts::PlatformRiderSet& EnsureRiders();

  engine::Fresh<float> _horizontalVelocity{0.0f};
  engine::Fresh<float> _verticalVelocity{0.0f};
  engine::Fresh<float> _wheelRoll{0.0f};
  engine::Fresh<engine::Vector3> _anchor;
  engine::Fresh<engine::Handle<engine::Object>> _pinnedFoot;
  engine::Fresh<float> _pinnedFootY{0.0f};
  engine::Fresh<engine::Handle<TableFoot>> _activeRig;
  engine::Fresh<bool> _restCaptured{false};
  engine::Fresh<engine::Vector3> _normalFootRest;
  engine::Fresh<engine::Vector3> _cartRest;
  engine::Fresh<std::vector<engine::Quaternion>> _wheelRest;
  engine::Fresh<engine::Vector3> _simulatedLocalPosition;
  engine::Fresh<engine::Quaternion> _simulatedLocalRotation;
  // The last step's turn about the up axis and the angle it was made for.
  engine::Fresh<engine::Quaternion> _turn;
  engine::Fresh<float> _turnAngle{0.0f};
  engine::Fresh<bool> _turnKnown{false};
  engine::Fresh<float> _minX{0.0f};
  engine::Fresh<float> _maxX{0.0f};
  engine::Fresh<float> _minY{0.0f};
  engine::Fresh<float> _maxY{0.0f};
  engine::Fresh<Contacts::ContactNodeSet> _cluster;
  engine::Fresh<std::vector<Contacts::ContactNode*>> _queue;      // the search's frontier, in order
  engine::Fresh<std::vector<Contacts::ContactNode*>> _neighbors;  // of the node being expanded
  engine::Fresh<Contacts::ContactNodeSet> _previousCluster;
  engine::Fresh<std::unique_ptr<Contacts::PlatformRiderSet>> _riders;
  engine::Fresh<bool> _simulating{false};
  engine::Fresh<int> _id{0};
  engine::Fresh<engine::Handle<::Quorvel::Contacts::ContactNode>> _contactNode;
  // What the search behind the previous cluster read: the riders' slots, the kinds, the stamps
  // then, the seeds and its nodes' stamps in order. The scalars a step compares share a line.
  struct KeptSearch {
    bool Valid = false;
    bool AnySeedHadNeighbors = false;
    const Contacts::ContactNode* Own = nullptr;
    const Contacts::PlatformRiderSet* Riders = nullptr;
    std::uint64_t SlotsVersion = 0;
    std::uint64_t KindEpoch = 0;
    std::uint64_t LastStamp = 0;
    // While the table holds a watcher slot: the nodes it watches (the cluster's and the
    // riders') and their epoch then. Kept destroy epoch: the seeded nodes' active state was
    // checked since no destroy request.
    int Watcher = -1;
    bool WatcherTaken = false;
    std::uint64_t WatchEpoch = 0;
    mutable std::uint64_t DestroyEpoch = 0;
    std::vector<std::uint64_t> Stamps;
    std::vector<Contacts::PlatformRiderSet::SeedMark> Seeds;
    std::vector<engine::Handle<Contacts::ContactNode>> Watched;
  };
  engine::Fresh<KeptSearch> _kept;
};

}  // namespace Quorvel::Gameplay
