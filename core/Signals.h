#pragma once
// Every signal the game sends over the event bus. Each is a small value record, copied
// into every handler, carrying everything its subscribers need. Positions and directions
// are world vectors (metres), screen positions pixels; level numbers count from 1. A
// record without fields is a pure notification. Fields named BoosterId hold a
// Boosters::BoosterId value as a plain int; the constructors take the enumeration.

#include <string>
#include <utility>

#include "core/AdFailure.h"
#include "core/BoosterId.h"
#include "core/BreakCause.h"
#include "core/FloatTriplet.h"
#include "core/GroundFinish.h"
#include "core/LevelDifficulty.h"
#include "core/ObjectType.h"
#include "core/RevivePayment.h"
#include "core/ShotSpec.h"
#include "core/UnlockReward.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"

namespace Quorvel::Signals {

// Why a level became visible.
enum class PresentCause : int { Unknown = 0, Boot = 1, FromMenu = 2, NextLevel = 3, Replay = 4, Direct = 5 };
QV_ENUM_NAMES(PresentCause, Unknown, Boot, FromMenu, NextLevel, Replay, Direct)

// What a ball touched.
enum class SurfaceKind : int { Ground = 0, Table = 1, Obstacle = 2 };
QV_ENUM_NAMES(SurfaceKind, Ground, Table, Obstacle)

// ---- level flow ---------------------------------------------------------------------

struct LevelLoadedSignal {
  int LevelIndex = 0;
  int ObjectCount = 0;  // objects in play after the build
  int BallCount = 0;    // the shot budget's total
  Level::LevelDifficulty Difficulty = Level::LevelDifficulty::Normal;

  LevelLoadedSignal() = default;
  LevelLoadedSignal(int levelIndex, int objectCount, int ballCount)
      : LevelLoadedSignal(levelIndex, objectCount, ballCount, Level::LevelDifficulty::Normal) {}
  LevelLoadedSignal(int levelIndex, int objectCount, int ballCount, Level::LevelDifficulty difficulty)
      : LevelIndex(levelIndex), ObjectCount(objectCount), BallCount(ballCount), Difficulty(difficulty) {}
};

struct LevelStartedSignal {
  int LevelIndex = 0;

  LevelStartedSignal() = default;
  explicit LevelStartedSignal(int levelIndex) : LevelIndex(levelIndex) {}
};

struct LevelPresentedSignal {
  int LevelIndex = 0;
  PresentCause Cause = PresentCause::Unknown;

  LevelPresentedSignal() = default;
  LevelPresentedSignal(int levelIndex, PresentCause cause) : LevelIndex(levelIndex), Cause(cause) {}
};

struct LevelWonSignal {
  int LevelIndex = 0;
  int BallsLeft = 0;

  LevelWonSignal() = default;
  LevelWonSignal(int levelIndex, int ballsLeft) : LevelIndex(levelIndex), BallsLeft(ballsLeft) {}
};

struct LevelLostSignal {
  int LevelIndex = 0;
  int RemainingObjects = 0;

  LevelLostSignal() = default;
  LevelLostSignal(int levelIndex, int remainingObjects) : LevelIndex(levelIndex), RemainingObjects(remainingObjects) {}
};

struct StageSettledSignal {
  int RemainingObjects = 0;
  int BrokenThisShot = 0;  // objects broken since the firing state was last entered

  StageSettledSignal() = default;
  StageSettledSignal(int remainingObjects, int brokenThisShot)
      : RemainingObjects(remainingObjects), BrokenThisShot(brokenThisShot) {}
};

struct NextLevelRequestedSignal {};
struct ReplayLevelRequestedSignal {};
struct HomeRequestedSignal {};

// ---- shots and balls ----------------------------------------------------------------

struct ShotFiredSignal {
  engine::Vector3 Origin;
  engine::Vector3 Direction;  // unit vector
  int BallsRemaining = 0;     // after this shot
  Gameplay::ShotKind Kind = Gameplay::ShotKind::Normal;

  ShotFiredSignal() = default;
  ShotFiredSignal(const engine::Vector3& origin, const engine::Vector3& direction, int ballsRemaining,
                  Gameplay::ShotKind kind)
      : Origin(origin), Direction(direction), BallsRemaining(ballsRemaining), Kind(kind) {}
};

struct ShotRefusedSignal {
  engine::Vector2 ScreenPosition;  // the tap
  engine::Vector3 WorldPoint;      // the aim point resolved from it

  ShotRefusedSignal() = default;
  ShotRefusedSignal(const engine::Vector2& screenPosition, const engine::Vector3& worldPoint)
      : ScreenPosition(screenPosition), WorldPoint(worldPoint) {}
};

struct BallCountChangedSignal {
  int Remaining = 0;

  BallCountChangedSignal() = default;
  explicit BallCountChangedSignal(int remaining) : Remaining(remaining) {}
};

struct FreeShotFiredSignal {
  int Remaining = 0;  // unchanged by the free shot

  FreeShotFiredSignal() = default;
  explicit FreeShotFiredSignal(int remaining) : Remaining(remaining) {}
};

struct SurfaceHitSignal {
  engine::Vector3 Point;
  float Impulse = 0.0f;  // the ball's speed over its last physics step, m/s
  SurfaceKind Kind = SurfaceKind::Ground;

  SurfaceHitSignal() = default;
  SurfaceHitSignal(const engine::Vector3& point, float impulse, SurfaceKind kind)
      : Point(point), Impulse(impulse), Kind(kind) {}
};

struct BallLandedSignal {
  engine::Vector3 Point;          // where the ball first touched the ground
  bool HitAnythingFirst = false;  // it touched an object, table, obstacle or ball before

  BallLandedSignal() = default;
  BallLandedSignal(const engine::Vector3& point, bool hitAnythingFirst)
      : Point(point), HitAnythingFirst(hitAnythingFirst) {}
};

// ---- objects ------------------------------------------------------------------------

struct ObjectHitSignal {
  engine::Vector3 Point;
  float Impulse = 0.0f;  // the hit's impulse magnitude
  Objects::ObjectType Type{};
  bool IsFirstHit = false;  // the ball had touched nothing before (always false from the object)
  float FeelWeight = 0.0f;

  ObjectHitSignal() = default;
  ObjectHitSignal(const engine::Vector3& point, float impulse, Objects::ObjectType type, bool isFirstHit,
                  float feelWeight)
      : Point(point), Impulse(impulse), Type(type), IsFirstHit(isFirstHit), FeelWeight(feelWeight) {}
};

struct ObjectBrokenSignal {
  engine::Vector3 Position;
  engine::Quaternion Rotation;  // the object's pose at the break
  Objects::ObjectType Type{};
  engine::Vector3 Velocity;  // zero without a body or for a kinematic body
  int SizeSteps = 0;         // Size.GetLongestAxisSteps()
  Util::FloatTriplet Size;
  Objects::BreakCause Cause = Objects::BreakCause::Ball;
  int ComboIndex = 0;  // 0 for the first break since the firing state was entered
  int RemainingObjects = 0;
  float FeelWeight = 0.0f;
  bool IsPayoff = false;  // the ground broke an object an earlier blow had weakened
  Objects::GroundFinish Finish = Objects::GroundFinish::Shatter;

  ObjectBrokenSignal() = default;
  // The argument order differs from the field order; SizeSteps comes from the size.
  ObjectBrokenSignal(const engine::Vector3& position, const engine::Quaternion& rotation, Objects::ObjectType type,
                     const Util::FloatTriplet& size, Objects::BreakCause cause, int comboIndex, int remainingObjects,
                     float feelWeight, bool isPayoff, const engine::Vector3& velocity, Objects::GroundFinish finish)
      : Position(position),
        Rotation(rotation),
        Type(type),
        Velocity(velocity),
        SizeSteps(size.GetLongestAxisSteps()),
        Size(size),
        Cause(cause),
        ComboIndex(comboIndex),
        RemainingObjects(remainingObjects),
        FeelWeight(feelWeight),
        IsPayoff(isPayoff),
        Finish(finish) {}
};

struct ObjectClearedSignal {
  engine::Vector3 Position;  // where the object left play
  Objects::ObjectType Type{};
  int RemainingObjects = 0;

  ObjectClearedSignal() = default;
  ObjectClearedSignal(const engine::Vector3& position, Objects::ObjectType type, int remainingObjects)
      : Position(position), Type(type), RemainingObjects(remainingObjects) {}
};

// ---- boosters -----------------------------------------------------------------------

struct BoosterStateChangedSignal {
  int BoosterId = 0;
  int ChargesLeft = 0;    // charges in the inventory
  bool IsActive = false;  // the booster is running

  BoosterStateChangedSignal() = default;
  BoosterStateChangedSignal(::Quorvel::Boosters::BoosterId boosterId, int chargesLeft, bool isActive)
      : BoosterId(static_cast<int>(boosterId)), ChargesLeft(chargesLeft), IsActive(isActive) {}
};

struct BoosterActivatedSignal {
  int BoosterId = 0;

  BoosterActivatedSignal() = default;
  explicit BoosterActivatedSignal(::Quorvel::Boosters::BoosterId boosterId) : BoosterId(static_cast<int>(boosterId)) {}
};

struct BoosterProjectileLaunchedSignal {
  int BoosterId = 0;
  engine::Vector3 Position;  // launch point
  int SalvoIndex = 0;        // the projectile's index within its salvo

  BoosterProjectileLaunchedSignal() = default;
  BoosterProjectileLaunchedSignal(::Quorvel::Boosters::BoosterId boosterId, const engine::Vector3& position,
                                  int salvoIndex)
      : BoosterId(static_cast<int>(boosterId)), Position(position), SalvoIndex(salvoIndex) {}
};

struct BoosterDetonatedSignal {
  int BoosterId = 0;
  engine::Vector3 Position;  // point of detonation

  BoosterDetonatedSignal() = default;
  BoosterDetonatedSignal(::Quorvel::Boosters::BoosterId boosterId, const engine::Vector3& position)
      : BoosterId(static_cast<int>(boosterId)), Position(position) {}
};

struct BoosterPurchaseRequestedSignal {
  int BoosterId = 0;

  BoosterPurchaseRequestedSignal() = default;
  explicit BoosterPurchaseRequestedSignal(::Quorvel::Boosters::BoosterId boosterId)
      : BoosterId(static_cast<int>(boosterId)) {}
};

struct BoosterLockedTappedSignal {
  int BoosterId = 0;
  int UnlockLevel = 0;  // level at which the booster unlocks
  int PlayerLevel = 0;  // the player's progress level

  BoosterLockedTappedSignal() = default;
  BoosterLockedTappedSignal(::Quorvel::Boosters::BoosterId boosterId, int unlockLevel, int playerLevel)
      : BoosterId(static_cast<int>(boosterId)), UnlockLevel(unlockLevel), PlayerLevel(playerLevel) {}
};

struct BoosterPurchasedSignal {
  int BoosterId = 0;
  int ChargesGranted = 0;

  BoosterPurchasedSignal() = default;
  BoosterPurchasedSignal(::Quorvel::Boosters::BoosterId boosterId, int chargesGranted)
      : BoosterId(static_cast<int>(boosterId)), ChargesGranted(chargesGranted) {}
};

// ---- screens, pause and feel --------------------------------------------------------

struct SettingsRequestedSignal {};
struct GamePausedSignal {};
struct GameResumedSignal {};

struct SlowMotionSignal {
  bool Active = false;
  float Scale = 0.0f;  // the hit-stop time scale while active, 1 when it ends

  SlowMotionSignal() = default;
  SlowMotionSignal(bool active, float scale) : Active(active), Scale(scale) {}
};

struct CoinShopRequestedSignal {};

struct TutorialStepSignal {
  bool Active = false;     // true at a step's start, false at its end
  bool Completed = false;  // at a step's end, whether it was completed
  std::string StepId;      // empty without a step
  bool BlocksInput = false;

  TutorialStepSignal() = default;
  TutorialStepSignal(bool active, bool completed, std::string stepId, bool blocksInput)
      : Active(active), Completed(completed), StepId(std::move(stepId)), BlocksInput(blocksInput) {}
};

// ---- progression, coins and ads -----------------------------------------------------

struct ObjectTypeUnlockedSignal {
  int ObjectType = 0;  // the unlocked Objects::ObjectType value
  std::string DisplayName;
  std::string Icon;  // sprite name; empty when there is none

  ObjectTypeUnlockedSignal() = default;
  ObjectTypeUnlockedSignal(int objectType, std::string displayName, std::string icon)
      : ObjectType(objectType), DisplayName(std::move(displayName)), Icon(std::move(icon)) {}

  // An Item reward with this type, name and icon, and no headline.
  Meta::Unlocks::UnlockReward ToReward() const {
    return Meta::Unlocks::UnlockReward(Meta::Unlocks::UnlockKind::Item, ObjectType, DisplayName, std::string(), Icon);
  }
};

struct UnlockRewardedSignal {
  Meta::Unlocks::UnlockReward Reward;
  bool Celebrate = false;  // present it with the unlock celebration

  UnlockRewardedSignal() = default;
  UnlockRewardedSignal(Meta::Unlocks::UnlockReward reward, bool celebrate)
      : Reward(std::move(reward)), Celebrate(celebrate) {}
};

struct UnlockAcknowledgedSignal {};

struct UnlockProgressSignal {
  int Completed = 0;
  int Required = 0;  // levels towards the next unlock

  UnlockProgressSignal() = default;
  UnlockProgressSignal(int completed, int required) : Completed(completed), Required(required) {}
};

struct CoinsAwardedSignal {
  int Amount = 0;  // coins to add to the wallet
  int Total = 0;   // the whole award the amount belongs to
  std::string Source;
  std::string ItemId;      // empty when none
  bool Purchased = false;  // counts as bought rather than earned
  // In the wallet already (a gift's claim paid it with its record): listeners show it and
  // never pay it. Set only by whoever paid it.
  bool AlreadyPaid = false;

  CoinsAwardedSignal() = default;
  CoinsAwardedSignal(int amount, int total) : CoinsAwardedSignal(amount, total, "unknown", std::string(), false) {}
  CoinsAwardedSignal(int amount, int total, std::string source, std::string itemId, bool purchased,
                     bool alreadyPaid = false)
      : Amount(amount),
        Total(total),
        Source(std::move(source)),
        ItemId(std::move(itemId)),
        Purchased(purchased),
        AlreadyPaid(alreadyPaid) {}
};

struct AdFailedSignal {
  Meta::AdFailure Reason = Meta::AdFailure::NoInternet;
  std::string Placement;  // the rewarded placement that failed

  AdFailedSignal() = default;
  AdFailedSignal(Meta::AdFailure reason, std::string placement) : Reason(reason), Placement(std::move(placement)) {}
};

struct ReviveGrantedSignal {
  int ExtraBalls = 0;
  Meta::Revive::RevivePayment Payment = Meta::Revive::RevivePayment::Ad;
  int ReviveNumber = 0;  // within the level, counting from 1

  ReviveGrantedSignal() = default;
  explicit ReviveGrantedSignal(int extraBalls) : ReviveGrantedSignal(extraBalls, Meta::Revive::RevivePayment::Ad, 1) {}
  ReviveGrantedSignal(int extraBalls, Meta::Revive::RevivePayment payment, int reviveNumber)
      : ExtraBalls(extraBalls), Payment(payment), ReviveNumber(reviveNumber) {}
};

struct ReviveDeclinedSignal {};

// ---- replay sharing -----------------------------------------------------------------

struct ReplayRecordingStateChangedSignal {
  bool IsRecording = false;

  ReplayRecordingStateChangedSignal() = default;
  explicit ReplayRecordingStateChangedSignal(bool isRecording) : IsRecording(isRecording) {}
};

struct ReplaySavingSignal {};
struct ReplaySaveFailedSignal {};

struct ReplayReadySignal {
  int LevelIndex = 0;  // the level whose recording is available

  ReplayReadySignal() = default;
  explicit ReplayReadySignal(int levelIndex) : LevelIndex(levelIndex) {}
};

struct ReplayShareButtonClickedSignal {};
struct ReplayShareRequestedSignal {};

struct ReplayShareFinishedSignal {
  bool Success = false;

  ReplayShareFinishedSignal() = default;
  explicit ReplayShareFinishedSignal(bool success) : Success(success) {}
};

// Declared with the others; nothing publishes or subscribes it.
struct DoubleRewardRequestedSignal {};

}  // namespace Quorvel::Signals
