/*
 * Turns a set of tunable values into small strategy objects that the map code uses through
 * abstract interfaces. LevelMapConfig holds the values, and its Create methods return layouts,
 * sizing and window policies as shared pointers and the milestone policy by value. The policies
 * copy the numbers they are built with, so a later edit to the config does not reach an object
 * that already exists; Validated is the signal on which a listener can build new ones. Layouts
 * measure x from the centre of the row, in the same units as the row width.
 */
#pragma once
// The level map's configuration asset and the small strategies it creates: where a node
// sits within its row (layouts), how tall a row is (sizing), which levels are shown
// (windows) and which nodes show their number (milestones).

#include <memory>
#include <optional>
#include <vector>

#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"

namespace engine {
class UiRect;
}

namespace CoreModules::LevelMapKit {

// The explicit numbers keep a name's integer unchanged when entries are added or reordered. A
// value outside the list is tolerated: the default factory still returns a layout, with one node
// per row.
enum class LevelMapLayoutType { SnakePath = 0, SingleColumn = 1, GridPage = 2, StaggeredTwoColumn = 3, Staircase = 4, SineWave = 5,
                                ZigzagDiagonal = 6, HillArc = 7 };
enum class PathOffsetShape { Sine = 0, Triangle = 1, Sawtooth = 2, Parity = 3, Arc = 4 };
enum class SizingMode { Adaptive = 0, Fixed = 1 };
enum class WindowMode { All = 0, AroundCurrent = 1 };
enum class GridPaging { Scroll = 0, Paged = 1 };
enum class MilestoneMode { All = 0, EveryN = 1, CurrentOnly = 2 };
enum class ScrollEase { Immediate = 0, Linear = 1, EaseOutCubic = 2, EaseInOutCubic = 3, EaseInOutSine = 4, EaseOutBack = 5 };

// A run of consecutive levels: Start is the first absolute index and Start + Count is one past the
// last. {47, 34} covers levels 47 to 80.
struct LevelWindow {
  int Start = 0;
  int Count = 0;
  // Neither conversion checks the range. With {5, 3}, index 6 becomes 1, but 4 becomes -1 and 8
  // becomes 3, both outside the window, so a caller has to compare the result with Count.
  int ToLocal(int absoluteIndex) const { return absoluteIndex - Start; }
  int ToAbsolute(int localIndex) const { return localIndex + Start; }
};

class ILevelMapLayout {
 public:
  virtual ~ILevelMapLayout() = default;
  virtual int NodesPerRow() const = 0;
  // rowIndex counts from the row with the first levels, not from the top of the list. The scroller
  // converts it before the call, so a level keeps its x whether the map runs up or down.
  virtual void PlaceNode(engine::UiRect& node, int colInRow, int rowIndex, engine::Vector2 rowSize) const = 0;
  // The x of a node inside its row (what PlaceNode sets).
  virtual float NodeX(int colInRow, int rowIndex, float rowWidth) const = 0;
};

// These defaults repeat the matching ones in LevelMapConfig, so a change to one set needs the same
// change in the other to keep them equal.
struct LevelMapLayoutConfig {
  float SnakeAmplitude = 0.7f;
  float SnakeMargin = 120;
  // May be empty; SnakePathLayout then follows a built-in cycle of six rows.
  std::vector<float> SnakePattern;
  float PathPeriod = 4;
  int GridColumns = 3;
  float GridMargin = 80;
};

class ILevelMapLayoutFactory {
 public:
  virtual ~ILevelMapLayoutFactory() = default;
  // config may be null, in which case the layout is built without caller-supplied values.
  virtual std::shared_ptr<ILevelMapLayout> Create(LevelMapLayoutType type, const LevelMapLayoutConfig* config) const = 0;
};

// Despite the name, the answer is a row height and not a count. The scroller asks again for row
// heights, insets and jump targets, so an implementation must give the same result for the same
// viewport height or these drift apart.
class IVisibleCountPolicy {
 public:
  virtual ~IVisibleCountPolicy() = default;
  virtual float GetRowSize(float viewportHeight) const = 0;
};

class ILevelWindowPolicy {
 public:
  virtual ~ILevelWindowPolicy() = default;
  virtual LevelWindow Resolve(int total, int current) const = 0;
};

class SingleColumnLayout final : public ILevelMapLayout {
 public:
  int NodesPerRow() const override { return 1; }
  void PlaceNode(engine::UiRect& node, int colInRow, int rowIndex, engine::Vector2 rowSize) const override;
  float NodeX(int, int, float) const override { return 0; }
};

class GridPageLayout final : public ILevelMapLayout {
 public:
  // At least one column is kept, because the column count is what the scroller divides levels by
  // to get rows. A negative margin becomes 0, so the grid can't spread past the row's edges.
  GridPageLayout(int columns, float margin) : columns_(columns < 1 ? 1 : columns), margin_(margin < 0 ? 0 : margin) {}
  int NodesPerRow() const override { return columns_; }
  void PlaceNode(engine::UiRect& node, int colInRow, int rowIndex, engine::Vector2 rowSize) const override;
  float NodeX(int colInRow, int rowIndex, float rowWidth) const override;

 private:
  int columns_;
  float margin_;
};

class SnakePathLayout final : public ILevelMapLayout {
 public:
  SnakePathLayout(float amplitude, float margin, std::vector<float> pattern);
  int NodesPerRow() const override { return 1; }
  void PlaceNode(engine::UiRect& node, int colInRow, int rowIndex, engine::Vector2 rowSize) const override;
  float NodeX(int colInRow, int rowIndex, float rowWidth) const override;

 private:
  float amplitude_, margin_;
  std::vector<float> pattern_;
};

struct PathOffset {
  // Gives a position in a repeating wave, with -1 for the far left and 1 for the far right, which
  // the layout then scales to the row width. An unknown shape gives 0, the centre.
  static float Evaluate(PathOffsetShape shape, int rowIndex, float period);
};

class PathOffsetLayout final : public ILevelMapLayout {
 public:
  PathOffsetLayout(PathOffsetShape shape, float amplitude, float margin, float period)
      : shape_(shape), amplitude_(amplitude), margin_(margin), period_(period) {}
  int NodesPerRow() const override { return 1; }
  void PlaceNode(engine::UiRect& node, int colInRow, int rowIndex, engine::Vector2 rowSize) const override;
  float NodeX(int colInRow, int rowIndex, float rowWidth) const override;

 private:
  PathOffsetShape shape_;
  float amplitude_, margin_, period_;
};

class DefaultLevelMapLayoutFactory final : public ILevelMapLayoutFactory {
 public:
  std::shared_ptr<ILevelMapLayout> Create(LevelMapLayoutType type, const LevelMapLayoutConfig* config) const override;
};

// Divides the viewport height by the wanted number of rows, then holds the result between the two
// limits. With 5 rows and limits 140 and 260, a height of 1000 gives 200, while 5000 gives 1000
// and is cut to 260.
class AdaptiveVisibleCountPolicy final : public IVisibleCountPolicy {
 public:
  AdaptiveVisibleCountPolicy(float targetRows, float minSize, float maxSize) : target_(targetRows), min_(minSize), max_(maxSize) {}
  float GetRowSize(float viewportHeight) const override;

 private:
  float target_, min_, max_;
};

class FixedNodeSizePolicy final : public IVisibleCountPolicy {
 public:
  // The floor of 1 keeps a zero or negative setting from producing rows without height.
  explicit FixedNodeSizePolicy(float size) : size_(size < 1 ? 1 : size) {}
  float GetRowSize(float) const override { return size_; }

 private:
  float size_;
};

// Wraps another sizing policy and multiplies its answer, sharing ownership of the inner one. The
// result does not drop below 1, however small the scale.
class ScaledRowSizePolicy final : public IVisibleCountPolicy {
 public:
  ScaledRowSizePolicy(std::shared_ptr<IVisibleCountPolicy> inner, float scale) : inner_(std::move(inner)), scale_(scale) {}
  float GetRowSize(float viewportHeight) const override;

 private:
  std::shared_ptr<IVisibleCountPolicy> inner_;
  float scale_;
};

class AllWindow final : public ILevelWindowPolicy {
 public:
  LevelWindow Resolve(int total, int) const override { return {0, total < 0 ? 0 : total}; }
};

// Keeps the current level, some finished ones below it and some locked ones ahead, cut off at both
// ends of the map. With 3 below and 30 ahead, level 50 of 100 gives a start of 47 and a count of 3
// + 1 + 30 = 34.
class AroundCurrentWindow final : public ILevelWindowPolicy {
 public:
  AroundCurrentWindow(int doneBelow, int lockedAhead) : below_(doneBelow), ahead_(lockedAhead) {}
  LevelWindow Resolve(int total, int current) const override;

 private:
  int below_, ahead_;
};

class MilestonePolicy {
 public:
  // An interval below 1 becomes 1, so the interval can't be a zero divisor.
  MilestonePolicy(MilestoneMode mode, int every) : mode_(mode), every_(every < 1 ? 1 : every) {}
  bool ShowNumber(int index, int current) const;

 private:
  MilestoneMode mode_;
  int every_;
};

struct LevelMapConfig {
  LevelMapLayoutType layoutType = LevelMapLayoutType::SnakePath;
  bool descending = true;
  float amplitude = 0.7f;
  float margin = 120;
  float pathPeriod = 4;
  float spacing = 0;
  // Multiplies the row height from either sizing mode. A value within a hair of 1, such as 0.9995,
  // counts as no scaling and the plain policy is returned unwrapped.
  float rowSpacingScale = 1;
  int gridColumns = 3;
  float gridMargin = 80;
  GridPaging gridPaging = GridPaging::Scroll;
  int levelsPerPage = 12;
  SizingMode sizingMode = SizingMode::Adaptive;
  float targetVisibleRows = 5;
  float minRowSize = 140;
  float maxRowSize = 260;
  float fixedRowSize = 200;
  int offscreenRows = 3;
  WindowMode windowMode = WindowMode::All;
  int doneBelow = 3;
  int lockedAhead = 30;
  float currentAnchor = 0.82f;
  float currentGapFromBottom = -1;
  MilestoneMode milestoneMode = MilestoneMode::All;
  int milestoneEvery = 5;
  bool numberOnDone = true, numberOnCurrent = true, numberOnLocked = true;
  bool userScrollEnabled = true;
  ScrollEase scrollEase = ScrollEase::EaseInOutCubic;
  float scrollTime = 0.55f;
  float pulseScale = 1.08f;
  float pulsePeriod = 0.9f;
  float popScale = 0.22f;
  float popDuration = 0.34f;

  engine::Event<> Validated;

  std::shared_ptr<ILevelMapLayout> CreateLayout() const;
  // Reads the fields as they are at the time of the call, so a changed field shows up in the next
  // policy created.
  std::shared_ptr<IVisibleCountPolicy> CreateSizing() const;
  std::shared_ptr<ILevelWindowPolicy> CreateWindow() const;
  MilestonePolicy CreateMilestone() const;
  // The engine's editor validation of the asset.
  void OnValidate() { Validated.Invoke(); }
};

}  // namespace CoreModules::LevelMapKit
